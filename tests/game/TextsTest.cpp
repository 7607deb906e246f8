// The table of the game's texts against the screen: every character of every text can be shown,
// and every text fits the field it is printed in.
#include "game/Texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "game/BoardDrawing.h"
#include "game/Game.h"
#include "game/Panel.h"
#include "screen/Font.h"
#include "screen/Text.h"
#include "support/Planes.h"

namespace {

using testing_support::CodePoint;

// Every table the program has.
const game::Texts* const kTables[] = {&game::kJapanese, &game::kEnglish};

TEST(TextsTest, EveryCharacterOfEveryTextHasAGlyphOfItsColumnWidth) {
  for (const game::Texts* texts : kTables) {
    for (std::string_view text : game::PrintedTexts(*texts)) {
      for (std::size_t pos = 0; pos < text.size();) {
        const char32_t ch = screen::DecodeNext(text, pos);
        const screen::Glyph* glyph = screen::FindGlyph(ch);
        ASSERT_NE(glyph, nullptr) << CodePoint(ch) << " in \"" << text << "\"";
        EXPECT_EQ(glyph->width, screen::ColumnWidth(ch) * 8) << CodePoint(ch);
      }
    }
  }
}

// The text column where a box of plane points ends (the first column past it).
constexpr int ColumnsTo(const game::Box& box) { return (box.right + 1) / screen::kColumnWidth; }

TEST(TextsTest, EveryTextFitsItsField) {
  using game::Texts;
  for (const game::Texts* table : kTables) {
    const Texts& t = *table;
    const std::string most_moves = std::to_string(game::kHistory);
    struct Field {
      std::string what, printed;
      int column, end;  // the text starts at `column` and must end by `end` (exclusive)
    };
    std::vector<Field> fields = {
        {"rule", std::string(t.rule), 2, ColumnsTo(game::kTitleBox)},
        {"title", std::string(t.title), 3, ColumnsTo(game::kTitleBox)},
        {"author", std::string(t.author), 20, game::kDiskCountColumn},
        {"disk count prompt", std::string(t.disk_count_prompt), game::kDiskCountColumn,
         screen::kColumns},
        {"menu heading", std::string(t.menu_heading), game::kMenuHeadingColumn, screen::kColumns},
        {"counter", most_moves + std::string(t.move_ordinal), game::kPanelColumn,
         screen::kColumns},
        {"replay notice", game::ReplayNotice(t), game::kReplayNoticeColumn,
         ColumnsTo(game::kReplayBar)},
        // The message goes on after the count: the verdict after the largest count.
        {"praise", std::string(t.congratulation) + most_moves + std::string(t.completed_in) +
                       std::string(t.praise),
         game::kCompletionColumn, ColumnsTo(game::kCompletionBox)},
        {"advice", std::string(t.congratulation) + most_moves + std::string(t.completed_in) +
                       std::string(t.advice),
         game::kCompletionColumn, ColumnsTo(game::kCompletionBox)},
    };
    for (int peg = 1; peg <= game::kPegs; ++peg) {
      const game::Box label = game::LabelBox(peg);
      fields.push_back({"label " + std::to_string(peg), std::string(t.digits[peg]),
                        label.left / screen::kColumnWidth, ColumnsTo(label)});
    }
    for (const game::MenuLine& line : game::kMenu) {
      fields.push_back({"menu " + std::to_string(line.operation), std::string(t.*line.text),
                        game::kMenuColumn, screen::kColumns});
    }
    for (const auto& prompt : {std::vector<game::PanelLine>(std::begin(game::kSourcePrompt),
                                                            std::end(game::kSourcePrompt)),
                               std::vector<game::PanelLine>(std::begin(game::kDestinationPrompt),
                                                            std::end(game::kDestinationPrompt))}) {
      for (const game::PanelLine& line : prompt) {
        fields.push_back({"panel row " + std::to_string(line.row), game::PanelLineText(line, t),
                          game::kPanelColumn, screen::kColumns});
      }
    }
    for (const Field& field : fields) {
      EXPECT_LE(field.column + static_cast<int>(screen::TextColumns(field.printed)), field.end)
          << field.what << ": \"" << field.printed << "\"";
    }
    // The disk count's line blanks the rest of the prompt it replaces: it is no wider.
    const std::string said = std::string(t.disk_count_is) + "7" + std::string(t.disk_unit);
    EXPECT_LE(screen::TextColumns(said), screen::TextColumns(t.disk_count_prompt));
  }
}

}  // namespace
