#include "suite/help/help_file.h"

#include <algorithm>
#include <fstream>

#include "frame/code_page.h"
#include "frame/text.h"
#include "runtime/help.h"

namespace checkbook {
namespace {

// A line with a character that the screen lacks is still shown, with its plain letters.
std::string Decoded(std::string line) {
  if (line.ends_with('\r')) line.pop_back();
  if (std::optional<std::string> text = FromUtf8(line)) return *text;
  std::ranges::replace_if(
      line, [](unsigned char byte) { return byte < ' ' || byte > '~'; }, ' ');
  return line;
}

// The fields of a list such as "7-9,12".
std::vector<int> FieldsOf(std::string_view list) {
  std::vector<int> fields;
  while (!list.empty()) {
    const std::string_view range = list.substr(0, list.find(','));
    const std::int64_t first = std::max<std::int64_t>(WholeNumber(range), 1);
    const std::int64_t last = WholeNumber(range.substr(range.find('-') + 1));  // npos + 1 is 0
    for (std::int64_t field = first; field <= last && field <= LastHelpField; ++field) {
      fields.push_back(static_cast<int>(field));
    }
    list.remove_prefix(std::min(range.size() + 1, list.size()));
  }
  return fields;
}

void AppendWrapped(std::vector<std::string>& lines, std::string_view text) {
  while (Length(text) > HelpTextWidth) {
    const std::size_t cut = std::min<std::size_t>(text.rfind(' ', HelpTextWidth), HelpTextWidth);
    lines.emplace_back(text.substr(0, cut));
    text = TrimLeft(text.substr(cut));
  }
  lines.emplace_back(text);
}

// Reads text into the topic up to the next "@" line, which it returns; "" at the end of the file.
std::string ReadTopic(std::istream& in, HelpTopic& topic) {
  std::string heading;
  for (std::string line; heading.empty() && std::getline(in, line);) {
    line = Decoded(line);
    if (line.starts_with('@')) {
      heading = line;
    } else {
      AppendWrapped(topic.lines, TrimRight(line));
    }
  }
  while (!topic.lines.empty() && topic.lines.back().empty()) topic.lines.pop_back();
  return heading;
}

}  // namespace

std::optional<HelpFile> ReadHelpFile(const std::filesystem::path& path) {
  std::ifstream in{path};
  if (!in) return std::nullopt;
  HelpFile file;
  std::string heading = ReadTopic(in, file.program);
  while (!heading.empty()) {
    const std::size_t gap = std::min(heading.find(' '), heading.size());
    const std::vector<int> fields = FieldsOf(heading.substr(1, gap - 1));
    HelpTopic topic{.hint = std::string{Trim(heading.substr(gap))}};
    heading = ReadTopic(in, topic);
    for (const int field : fields) file.fields[field] = topic;
  }
  if (in.bad()) return std::nullopt;
  return file;
}

}  // namespace checkbook
