// The screen services' words as the program hands them over, for the screen's own tests, which
// know no game and so not its table.
#pragma once

#include "screen/ScreenTexts.h"

namespace testing_support {

inline constexpr screen::ScreenTexts kScreenTexts{.speech_language = "ja",
                                                  .speech_on = "音声：入",
                                                  .speech_off = "音声：切",
                                                  .fault = "続行不可能なエラーが発生しました",
                                                  .fault_line = "行"};

}  // namespace testing_support
