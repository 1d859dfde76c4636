/*
 * Parses the whole document first, then walks the elements below <font> and turns each into a
 * record for one FontBuilder. Syntax errors and a missing <font> are reported here; errors in the
 * values come from the builder.
 */
#include "engine/core/FontXmlReader.h"

#include <pugixml.hpp>

#include "engine/core/FontBuilder.h"

namespace engine {

namespace {

std::string elementName(std::string_view tag) {
  return "<" + std::string(tag) + "> element";
}

}  // namespace

std::optional<BitmapFontData> FontXmlReader::read(std::string_view xml, std::string& error) {
  pugi::xml_document doc;
  const auto loaded = doc.load_buffer(xml.data(), xml.size());
  if (!loaded) {
    error = "the XML is malformed at byte " + std::to_string(loaded.offset) + ": " +
            loaded.description();
    return std::nullopt;
  }
  pugi::xml_node font = doc.child("font");
  if (!font) {
    error = "the XML has no <font> element";
    return std::nullopt;
  }
  FontBuilder builder(&elementName, error);
  // Every element under <font>, in file order: <pages>, <chars> and <kernings> only group
  // the records, and a tool that leaves them out is read the same.
  bool ok = true;
  struct Walker : pugi::xml_tree_walker {
    FontBuilder& builder;
    bool& ok;
    Walker(FontBuilder& b, bool& o) : builder(b), ok(o) {}
    // Returning false stops the traversal, so the error of the first bad record stands. Nodes that
    // are not elements, such as text, are passed over.
    bool for_each(pugi::xml_node& node) override {
      if (node.type() != pugi::node_element) return true;
      FontRecord record;
      record.tag = node.name();
      record.where = elementName(record.tag) + " at byte " + std::to_string(node.offset_debug());
      for (const auto& attribute : node.attributes())
        record.add(attribute.name(), attribute.value());
      ok = builder.add(record);
      return ok;
    }
  } walker(builder, ok);
  // The walk starts at the children of <font>, so <font> itself never becomes a record. `ok`
  // carries the builder's refusal out of the walker.
  font.traverse(walker);
  if (!ok) return std::nullopt;
  return builder.finish();
}

}  // namespace engine
