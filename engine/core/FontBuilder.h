#pragma once
// Turns the records of a BMFont file into a font, checking every value against the limits the
// label's layout relies on. The three encodings share it, so a font means the same whichever
// way it was written; messages name records the way the file's encoding does.

#include <map>
#include <optional>
#include <string>

#include "engine/core/BitmapFont.h"
#include "engine/core/FontRecord.h"

namespace engine {

class FontBuilder {
 public:
  FontBuilder(FontRecordName name, std::string& error) : name_(name), error_(error) {}
  // Takes one record; false (and the error, placed by the record's `where`) when it is bad.
  bool add(const FontRecord& record);
  // The font, once every record is in; nothing when it lacks what a font needs.
  std::optional<BitmapFontData> finish();

 private:
  class Fields;
  bool fail(const FontRecord& record, const std::string& why);
  bool readCommon(const FontRecord& record);
  bool readPage(const FontRecord& record);
  bool readGlyph(const FontRecord& record);
  bool readKerning(const FontRecord& record);
  bool readChannel(Fields& fields, const char* key, ChannelContent& out);

  FontRecordName name_;
  std::string& error_;
  BitmapFontData font_;
  bool haveCommon_ = false;
  int pageCount_ = 0;
  std::map<int, std::string> pageFiles_;
};

}  // namespace engine
