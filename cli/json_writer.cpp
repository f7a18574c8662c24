/*
 * Hand-written JSON building blocks. AppendJsonString escapes text, and JsonNumber formats numbers
 * without depending on the locale. JsonObject keeps key and writer pairs in the order they were
 * added and runs the writers only when rendering. JsonList puts one item per line at the
 * indentation of a field of a top-level object.
 */
#include "cli/json_writer.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace sortilux::cli {

void AppendJsonString(std::string& out, std::string_view text, Encoding encoding) {
  out.push_back('"');
  // Runs of bytes that need no escape are copied in one append when the next special byte or the
  // end is reached.
  std::size_t plain = 0;  // start of the run of characters taken as they are
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // In Utf8 mode, bytes 0x80 and above pass through untouched as parts of UTF-8 sequences; in
    // Latin1 mode each one is re-encoded.
    const bool special = c == '"' || c == '\\' || c < 0x20 || c == 0x7F || (c >= 0x80 && encoding == Encoding::Latin1);
    if (!special) continue;
    out.append(text, plain, i - plain);
    plain = i + 1;
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(static_cast<char>(c));
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c >= 0x80) {
      // Example: Latin-1 0xE8 becomes the two bytes C3 A8.
      AppendLatin1AsUtf8(out, text.substr(i, 1));
    } else {
      char b[8];
      std::snprintf(b, sizeof b, "\\u%04x", c);
      out += b;
    }
  }
  out.append(text, plain, text.size() - plain);
  out.push_back('"');
}

std::string JsonString(std::string_view text, Encoding encoding) {
  std::string s;
  AppendJsonString(s, text, encoding);
  return s;
}

std::string JsonNumber(double v) {
  if (!std::isfinite(v)) return "null";
  // "." as the decimal point whatever the C library's locale says.
  if (v == 0 && std::signbit(v)) return "-0";
  char b[32];
  // The 1e15 bound keeps the cast within long long's range: 250.0 gives "250".
  if (v == std::floor(v) && std::fabs(v) < 1e15) {
    return std::string(b, std::to_chars(b, b + sizeof b, static_cast<long long>(v)).ptr);
  }
  // The shortest text that reads back as the same value (5.6, not 5.5999999999999996).
  const auto [end, ec] = std::to_chars(b, b + sizeof b, v);
  return ec == std::errc() ? std::string(b, end) : "null";
}

std::string JsonNumber(const Value& v) { return v.IsEmpty() ? "null" : JsonNumber(v.Num()); }

JsonObject& JsonObject::Add(std::string_view key, std::string json) {
  // The text is moved into the writer and appended as it is at render time; it is not checked to
  // be valid JSON.
  return AddWritten(key, [json = std::move(json)](std::string& out) { out += json; });
}

JsonObject& JsonObject::AddWritten(std::string_view key, Writer write) {
  fields_.emplace_back(std::string(key), std::move(write));
  return *this;
}

void JsonObject::RenderTo(std::string& out, int indent) const {
  // Fields sit two spaces deeper than the braces.
  const std::string pad(static_cast<std::size_t>(indent) + 2, ' ');
  out += "{";
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    out += i == 0 ? "\n" : ",\n";
    out += pad;
    AppendJsonString(out, fields_[i].first, Encoding::Utf8);
    out += ": ";
    fields_[i].second(out);
  }
  // A nested object rendered with its field's indentation + 2 closes in line with its key.
  out += "\n" + std::string(static_cast<std::size_t>(indent), ' ') + "}";
  if (indent == 0) out += "\n";
}

std::string JsonObject::Render(int indent) const {
  std::string out;
  RenderTo(out, indent);
  return out;
}

std::string JsonList(const std::vector<std::string>& items) {
  // An empty list stays on one line.
  if (items.empty()) return "[]";
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Items are indented 4 spaces and the bracket closes at 2, which matches a field of a
    // top-level object; lines inside an item are not re-indented.
    out += i == 0 ? "\n    " : ",\n    ";
    out += items[i];
  }
  return out + "\n  ]";
}

}  // namespace sortilux::cli
