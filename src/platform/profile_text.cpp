#include "platform/profile_text.h"

#include <cstddef>

namespace platform::profile_text {
namespace {

enum class LineKind { Blank, Comment, Section, Entry, Other };

// One line of the file: where it lies in the text and the parts the format gives meaning to.
struct Line {
    LineKind kind = LineKind::Blank;
    std::string_view name;       // section or key name; the whole trimmed line for Other
    std::string_view value;      // Entry: the text after the first '=', trimmed
    std::size_t begin = 0;       // first byte of the line
    std::size_t end = 0;         // end of its content, before the line break
    std::size_t next = 0;        // first byte of the following line
    std::size_t valueBegin = 0;  // Entry: where the trimmed value starts
};

// Lines [header + 1, end) are the body of the section whose header is line `header`.
struct SectionSpan {
    std::size_t header;
    std::size_t end;
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    return s;
}

std::string_view Trim(std::string_view s) {
    s = TrimLeft(s);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Names compare without regard to case, ASCII only: the same answer whatever the user's locale.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}

std::string_view Unquote(std::string_view v) {
    const bool quoted = v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front();
    return quoted ? v.substr(1, v.size() - 2) : v;
}

// A header needs its closing bracket; "[abc" is an ordinary line of the current section.
Line ClassifyLine(std::string_view text, Line line) {
    const std::string_view content = Trim(text.substr(line.begin, line.end - line.begin));
    if (content.empty()) return line;
    if (content.front() == ';') {
        line.kind = LineKind::Comment;
        return line;
    }
    if (const auto close = content.rfind(']'); content.front() == '[' && close != std::string_view::npos) {
        line.kind = LineKind::Section;
        line.name = Trim(content.substr(1, close - 1));
        return line;
    }
    const auto eq = content.find('=');
    if (eq == std::string_view::npos) {
        line.kind = LineKind::Other;
        line.name = content;
        return line;
    }
    const std::string_view after = content.substr(eq + 1);
    line.kind = LineKind::Entry;
    line.name = Trim(content.substr(0, eq));
    line.value = Trim(after);
    line.valueBegin = static_cast<std::size_t>(TrimLeft(after).data() - text.data());
    return line;
}

// Both CRLF and LF end a line; the last line may have no break at all.
std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        const auto lf = text.find('\n', begin);
        Line line;
        line.begin = begin;
        line.next = lf == std::string_view::npos ? text.size() : lf + 1;
        line.end = lf == std::string_view::npos ? text.size() : lf;
        if (line.end > begin && text[line.end - 1] == '\r') --line.end;
        lines.push_back(ClassifyLine(text, line));
        begin = line.next;
    }
    return lines;
}

// Duplicate sections: the first one wins, as with the Windows functions.
std::optional<SectionSpan> FindSection(const std::vector<Line>& lines, std::string_view section) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != LineKind::Section || !SameName(lines[i].name, section)) continue;
        std::size_t end = i + 1;
        while (end < lines.size() && lines[end].kind != LineKind::Section) ++end;
        return SectionSpan{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> FindEntry(const std::vector<Line>& lines, SectionSpan span, std::string_view key) {
    for (std::size_t i = span.header + 1; i < span.end; ++i) {
        if (lines[i].kind == LineKind::Entry && SameName(lines[i].name, key)) return i;
    }
    return std::nullopt;
}

// New lines follow the file's own line breaks; a new file gets the Windows ones.
std::string_view LineBreakOf(std::string_view text) {
    const auto lf = text.find('\n');
    if (lf == std::string_view::npos) return "\r\n";
    return (lf > 0 && text[lf - 1] == '\r') ? "\r\n" : "\n";
}

bool EndsWithBreak(std::string_view text, const Line& line) { return text[line.next - 1] == '\n'; }

}  // namespace

std::optional<std::string> FindValue(std::string_view text, std::string_view section, std::string_view key) {
    const auto lines = SplitLines(text);
    const auto span = FindSection(lines, section);
    if (!span) return std::nullopt;
    const auto entry = FindEntry(lines, *span, key);
    if (!entry) return std::nullopt;
    return std::string(Unquote(lines[*entry].value));
}

std::vector<std::string> SectionNames(std::string_view text) {
    std::vector<std::string> names;
    for (const Line& line : SplitLines(text)) {
        if (line.kind == LineKind::Section && !line.name.empty()) names.emplace_back(line.name);
    }
    return names;
}

std::vector<std::string> KeyNames(std::string_view text, std::string_view section) {
    const auto lines = SplitLines(text);
    const auto span = FindSection(lines, section);
    std::vector<std::string> names;
    if (!span) return names;
    for (std::size_t i = span->header + 1; i < span->end; ++i) {
        // An empty name would read as the end of the zero-separated list.
        if (lines[i].kind == LineKind::Entry && !lines[i].name.empty()) names.emplace_back(lines[i].name);
    }
    return names;
}

std::vector<std::string> SectionLines(std::string_view text, std::string_view section) {
    const auto lines = SplitLines(text);
    const auto span = FindSection(lines, section);
    std::vector<std::string> result;
    if (!span) return result;
    for (std::size_t i = span->header + 1; i < span->end; ++i) {
        const Line& line = lines[i];
        if (line.kind == LineKind::Entry) {
            result.push_back(std::string(line.name) + "=" + std::string(line.value));
        } else if (line.kind == LineKind::Other) {
            result.emplace_back(line.name);
        }
    }
    return result;
}

std::string WithValue(std::string_view text, std::string_view section, std::string_view key,
                      std::string_view value) {
    const auto lines = SplitLines(text);
    const std::string_view lineBreak = LineBreakOf(text);
    std::string out(text);
    const auto span = FindSection(lines, section);
    if (!span) {
        if (!text.empty() && text.back() != '\n') out += lineBreak;
        out.append("[").append(section).append("]").append(lineBreak);
        out.append(key).append("=").append(value).append(lineBreak);
        return out;
    }
    if (const auto entry = FindEntry(lines, *span, key)) {
        const Line& line = lines[*entry];
        out.replace(line.valueBegin, line.end - line.valueBegin, value);
        return out;
    }
    // The new key goes after the section's last line of content, before any blank lines and
    // comments that lead into the next section.
    std::size_t last = span->header;
    for (std::size_t i = span->header + 1; i < span->end; ++i) {
        if (lines[i].kind == LineKind::Entry || lines[i].kind == LineKind::Other) last = i;
    }
    const Line& after = lines[last];
    const std::string entry = std::string(key) + "=" + std::string(value);
    if (EndsWithBreak(text, after)) {
        out.insert(after.next, entry + std::string(lineBreak));
    } else {
        out.insert(after.next, std::string(lineBreak) + entry);
    }
    return out;
}

std::string WithoutKey(std::string_view text, std::string_view section, std::string_view key) {
    const auto lines = SplitLines(text);
    std::string out(text);
    const auto span = FindSection(lines, section);
    if (!span) return out;
    if (const auto entry = FindEntry(lines, *span, key)) {
        out.erase(lines[*entry].begin, lines[*entry].next - lines[*entry].begin);
    }
    return out;
}

std::string WithoutSection(std::string_view text, std::string_view section) {
    const auto lines = SplitLines(text);
    std::string out(text);
    const auto span = FindSection(lines, section);
    if (!span) return out;
    const std::size_t begin = lines[span->header].begin;
    const std::size_t end = span->end < lines.size() ? lines[span->end].begin : text.size();
    out.erase(begin, end - begin);
    return out;
}

}  // namespace platform::profile_text
