/*
 * Creates ten hidden rows and a note up front, then fills and shows as many rows as there are
 * entries, or hides them all and shows the note. The note is a child of the list, but the rows are
 * items of the caller's menu. Each row keeps the run and name that its press passes to the watch
 * callback.
 */
#include "menus/BoardList.h"

#include "services/AssetCatalog.h"

using engine::Vec2;

namespace {

constexpr Vec2 kTextInRow{20, 32};
constexpr Vec2 kNoteAt{480, 300};

// A value of an entry, or a stand-in when the service sent something else.
std::string textOf(const nlohmann::json& entry, const char* field) {
  if (!entry.contains(field)) return "?";
  const nlohmann::json& value = entry[field];
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) return std::to_string(value.get<int64_t>());
  return "?";
}

}  // namespace

engine::RefPtr<BoardList> BoardList::create(engine::Menu& menu, Watch watch) {
  auto list = engine::makeRef<BoardList>();
  if (!list || !list->build(menu, std::move(watch))) return nullptr;
  return list;
}

// Fills the left column first, then the right. Index 7 gives column 1 and place 2, so {710, 450 -
// 2 * 88} = {710, 274}. The index must be 0 to 9, as kColumns has two elements.
Vec2 BoardList::rowAt(int index) {
  return {kColumns[index / kRowsAColumn],
          kTopRow - kRowStep * static_cast<float>(index % kRowsAColumn)};
}

bool BoardList::build(engine::Menu& menu, Watch watch) {
  watch_ = std::move(watch);
  note_ = engine::TrueTypeLabel::create("", assets::kArialBold, 24);
  note_->setPosition(kNoteAt);
  addChild(note_);
  for (int i = 0; i < kRows; ++i) {
    Row row;
    // Captured by value: a reference to the local row would dangle once the loop pass ends, while
    // the index still finds the row after rows_ has grown.
    const size_t index = rows_.size();
    row.item = engine::ImageMenuItem::create(assets::kBoardRowPng, assets::kBoardRowSelPng,
                                             [this, index](engine::MenuItem*) {
                                               if (watch_)
                                                 watch_(rows_[index].run, rows_[index].who);
                                             });
    row.item->setPosition(rowAt(i));
    row.item->setVisible(false);
    row.text = engine::TrueTypeLabel::create("", assets::kArialBold, 24);
    row.text->setAnchor({0, 0.5f});
    row.text->setPosition(kTextInRow);
    row.item->addChild(row.text);
    menu.addItem(row.item);
    rows_.push_back(std::move(row));
  }
  return true;
}

void BoardList::showNote(const std::string& text) {
  for (Row& row : rows_) row.item->setVisible(false);
  note_->setText(text);
}

void BoardList::showEntries(const nlohmann::json& entries) {
  if (!entries.is_array() || entries.empty()) return showNote("no runs yet");
  note_->setText("");
  for (size_t i = 0; i < rows_.size(); ++i) {
    Row& row = rows_[i];
    // The size test must come before the element is read. Entries past the tenth are ignored, and
    // a malformed one hides its own row only.
    const bool shown = i < entries.size() && entries[i].is_object();
    row.item->setVisible(shown);
    if (!shown) continue;
    const nlohmann::json& entry = entries[i];
    row.who = textOf(entry, "name");
    // A missing or non-integer run becomes 0, so a reused row never keeps the run of an earlier
    // board. The row can still be pressed and then passes 0.
    row.run =
        entry.contains("run") && entry["run"].is_number_integer() ? entry["run"].get<int64_t>() : 0;
    row.text->setText(textOf(entry, "rank") + ".  " + row.who + "   " + textOf(entry, "score"));
  }
}

std::vector<std::string> BoardList::lines() const {
  std::vector<std::string> shown;
  if (!note_->text().empty()) shown.push_back(note_->text());
  for (const Row& row : rows_)
    if (row.item->visible()) shown.push_back(row.text->text());
  return shown;
}
