// The tool's JSON, written by hand: fields in the order given and one list item per
// output line, straight into one string (a forecast over the whole archive has about
// 100,000 lines, more than a document tree should hold).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "archive/program_state.hpp"
#include "cli/text_encoding.hpp"

namespace sortilux::cli {

void AppendJsonString(std::string& out, std::string_view text, Encoding encoding);
std::string JsonString(std::string_view text, Encoding encoding);

// Whole numbers without a decimal part, others as the shortest text that reads back as
// the same value; infinities and NaN as null.
std::string JsonNumber(double v);
// An empty program value ("not assigned yet") is null.
std::string JsonNumber(const Value& v);

// Builds an object field by field. A value is a JSON text, or a writer that appends
// its JSON text straight to the output (the forecast lines, which are large).
class JsonObject {
 public:
  using Writer = std::function<void(std::string&)>;

  JsonObject& Add(std::string_view key, std::string json);
  JsonObject& AddWritten(std::string_view key, Writer write);
  JsonObject& Text(std::string_view key, std::string_view text, Encoding encoding) {
    return Add(key, JsonString(text, encoding));
  }

  // indent: the indentation of the object's own braces; a top-level object (0) ends
  // with a line break.
  void RenderTo(std::string& out, int indent = 0) const;
  std::string Render(int indent = 0) const;

 private:
  std::vector<std::pair<std::string, Writer>> fields_;
};

// A list of JSON texts, one per line, inside a field of a top-level object.
std::string JsonList(const std::vector<std::string>& items);

// A list of texts, one per line, inside a field of a top-level object.
template <typename Texts>
std::string JsonTextList(const Texts& texts, Encoding encoding) {
  std::vector<std::string> items;
  for (const auto& text : texts) items.push_back(JsonString(text, encoding));
  return JsonList(items);
}

// A row of cell texts on one line: ["a", "b"].
template <typename Cells>
void AppendJsonRow(std::string& out, const Cells& cells, Encoding encoding) {
  out.push_back('[');
  bool first = true;
  for (const auto& cell : cells) {
    if (!first) out += ", ";
    first = false;
    AppendJsonString(out, cell, encoding);
  }
  out.push_back(']');
}

// Rows of cell texts, one row per line, inside a field of a top-level object.
template <typename Rows>
std::string JsonRows(const Rows& rows, Encoding encoding) {
  std::vector<std::string> items;
  items.reserve(rows.size());
  for (const auto& row : rows) {
    std::string r;
    AppendJsonRow(r, row, encoding);
    items.push_back(std::move(r));
  }
  return JsonList(items);
}

}  // namespace sortilux::cli
