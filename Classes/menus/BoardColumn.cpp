/*
 * Builds a heading, a note line and ten pressable rows once, then switches between the note and
 * the entries by hiding rows and changing texts. The heading and note are children of the column,
 * while the row items belong to the menu passed in, so the two groups use different coordinates. A
 * press hands the run and name stored in its row to the watch callback.
 */
#include "menus/BoardColumn.h"

#include "engine/core/BitmapLabel.h"
#include "services/AssetCatalog.h"

using engine::Vec2;

namespace {

constexpr float kFirstRow = 50;  // below the title
constexpr Vec2 kTextInRow{16, 20};

// A value of an entry, or a stand-in when the service sent something else.
std::string textOf(const nlohmann::json& entry, const char* field) {
  // The key is looked for first because reading a missing key of a const json value is undefined.
  // Strings and whole numbers pass; a null, a list or 12.5 gives "?".
  if (!entry.contains(field)) return "?";
  const nlohmann::json& value = entry[field];
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) return std::to_string(value.get<int64_t>());
  return "?";
}

}  // namespace

engine::RefPtr<BoardColumn> BoardColumn::create(const std::string& title, engine::Menu& menu,
                                                Vec2 at, Watch watch) {
  auto column = engine::makeRef<BoardColumn>();
  if (!column->build(title, menu, at, std::move(watch))) return nullptr;
  return column;
}

bool BoardColumn::build(const std::string& title, engine::Menu& menu, Vec2 at, Watch watch) {
  if (!init()) return false;
  watch_ = std::move(watch);
  setPosition(at);
  auto heading = engine::BitmapLabel::create(title, assets::kHobo32Fnt);
  heading->setScale(0.9f);
  addChild(heading);
  note_ = engine::TrueTypeLabel::create("", assets::kArialBold, 20);
  note_->setPosition(0, -kFirstRow - kRowStep);
  addChild(note_);
  for (int i = 0; i < kRows; ++i) {
    Row row;
    // The callback keeps an index because rows_ may move its elements as it grows. It reads the
    // row when pressed, so it reports what showEntries stored last.
    const size_t index = rows_.size();
    row.item = engine::ImageMenuItem::create(assets::kBoardRowPng, assets::kBoardRowSelPng,
                                             [this, index](engine::MenuItem*) {
                                               if (watch_)
                                                 watch_(rows_[index].run, rows_[index].who);
                                             });
    // The column's position is added by hand because the row's parent is the menu: with at.y = 500
    // the rows stand at 450, 412, 374 and so on down.
    row.item->setPosition(at.x, at.y - kFirstRow - kRowStep * static_cast<float>(i));
    row.item->setVisible(false);
    row.text = engine::TrueTypeLabel::create("", assets::kArialBold, 20);
    row.text->setAnchor({0, 0.5f});
    row.text->setPosition(kTextInRow);
    row.item->addChild(row.text);
    menu.addItem(row.item);
    rows_.push_back(std::move(row));
  }
  return true;
}

void BoardColumn::showNote(const std::string& text) {
  for (Row& row : rows_) row.item->setVisible(false);
  note_->setText(text);
}

void BoardColumn::showEntries(const nlohmann::json& entries) {
  if (!entries.is_array() || entries.empty()) return showNote("no runs yet");
  note_->setText("");
  for (size_t i = 0; i < rows_.size(); ++i) {
    Row& row = rows_[i];
    // With three entries, rows 0 to 2 show and the rest hide. An entry that is not an object
    // leaves its place blank; later ones do not move up.
    const bool shown = i < entries.size() && entries[i].is_object();
    row.item->setVisible(shown);
    if (!shown) continue;
    const nlohmann::json& entry = entries[i];
    row.who = textOf(entry, "name");
    row.run =
        entry.contains("run") && entry["run"].is_number_integer() ? entry["run"].get<int64_t>() : 0;
    row.text->setText(textOf(entry, "rank") + ".  " + row.who + "   " + textOf(entry, "score"));
  }
}

std::vector<std::string> BoardColumn::lines() const {
  std::vector<std::string> shown;
  if (!note_->text().empty()) shown.push_back(note_->text());
  for (const Row& row : rows_)
    if (row.item->visible()) shown.push_back(row.text->text());
  return shown;
}
