/* Sets Windows's screen-reader flag as a screen reader does when it starts (1) or ends (0),
   keeping it and telling every window of the change: screen_reader_flag 0|1. */
#include <windows.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char** argv) {
  if (argc != 2 || (strcmp(argv[1], "0") != 0 && strcmp(argv[1], "1") != 0)) {
    fputs("usage: screen_reader_flag 0|1\n", stderr);
    return 2;
  }
  const UINT on = argv[1][0] == '1';
  if (!SystemParametersInfoW(SPI_SETSCREENREADER, on, NULL, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE)) {
    fprintf(stderr, "screen_reader_flag: SystemParametersInfo failed: %lu\n", GetLastError());
    return 1;
  }
  return 0;
}
