#include "runtime/ini.hpp"

#include <fast_float/fast_float.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace rt {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

bool is_eol(char c) { return c == '\n' || c == '\r'; }

// Calls f(begin, length, eol) for each line of s; a line ends at LF, CR LF
// or a lone CR, and the last one may have no end.
template <class F>
void each_line(std::string_view s, std::size_t from, std::size_t to, F&& f) {
    std::size_t i = from;
    while (i < to) {
        std::size_t j = s.find_first_of("\r\n", i);
        if (j == std::string_view::npos || j > to) j = to;
        std::size_t eol = 0;
        if (j < to) eol = (s[j] == '\r' && j + 1 < to && s[j + 1] == '\n') ? 2 : 1;
        f(i, j - i, eol);
        i = j + eol;
    }
}

// The name of a section header line, or nullopt-like false.
bool header_name(std::string_view line, std::string_view& name) {
    const std::string_view t = trim(line);
    if (t.size() < 2 || t.front() != '[' || t.back() != ']') return false;
    name = trim(t.substr(1, t.size() - 2));
    return true;
}

bool key_line(std::string_view line, std::string_view& key, std::string_view& value) {
    const std::string_view t = trim(line);
    const std::size_t eq = t.find('=');
    if (eq == std::string_view::npos || eq == 0 || t.front() == ';' || t.front() == '#') return false;
    key = trim(t.substr(0, eq));
    value = trim(t.substr(eq + 1));
    return true;
}

}  // namespace

IniFile::IniFile(Storage& storage, std::string name) : storage_(storage), name_(std::move(name)) {
    std::string text;
    switch (storage_.read(name_, text)) {
        case Storage::Read::Ok: break;
        case Storage::Read::Missing: text.clear(); break;
        case Storage::Read::Failed:
            text.clear();
            readable_ = false;
            break;
    }
    if (text.size() > kMaxBytes) {
        text = std::string();
        readable_ = false;
        too_large_ = true;
    }
    if (std::string_view(text).starts_with(kBom)) {
        bom_ = kBom;
        text.erase(0, kBom.size());
    }
    src_ = std::move(text);
    parse();
}

void IniFile::parse() {
    // Two passes: count the entries first, so that the vectors hold exactly
    // what they need.
    std::size_t keys = 0, headers = 0;
    const std::string_view src = src_;
    std::string_view name, key, value;
    each_line(src, 0, src.size(), [&](std::size_t b, std::size_t n, std::size_t) {
        const std::string_view line = src.substr(b, n);
        if (header_name(line, name))
            ++headers;
        else if (key_line(line, key, value))
            ++keys;
    });
    lines_.reserve(keys + headers);
    sections_.reserve(headers + 1);
    sections_.push_back({});
    std::uint32_t current = 0;
    each_line(src, 0, src.size(), [&](std::size_t b, std::size_t n, std::size_t eol) {
        const std::string_view line = src.substr(b, n);
        Line l;
        l.begin = static_cast<std::uint32_t>(b);
        l.length = static_cast<std::uint32_t>(n);
        l.eol = static_cast<std::uint8_t>(eol);
        if (header_name(line, name)) {
            l.kind = Kind::Section;
            sections_.push_back(name);
            current = static_cast<std::uint32_t>(sections_.size() - 1);
        } else if (key_line(line, key, value)) {
            l.kind = Kind::Key;
        } else {
            return;
        }
        l.section = current;
        lines_.push_back(l);
    });
}

std::string_view IniFile::text_of(const Line& l) const {
    if (l.own >= 0) return owned_[static_cast<std::size_t>(l.own)];
    return std::string_view(src_).substr(l.begin, l.length);
}

const IniFile::Line* IniFile::find(std::string_view section, std::string_view key) const {
    std::string_view k, v;
    for (const Line& l : lines_)
        if (l.kind == Kind::Key && (l.section != 0 || section.empty()) && same_name(sections_[l.section], section) &&
            key_line(text_of(l), k, v) && same_name(k, key))
            return &l;
    return nullptr;
}

double IniFile::read(std::string_view section, std::string_view key, double def) const {
    const Line* l = find(section, key);
    std::string_view k, v;
    double out = 0;
    if (!l || !key_line(text_of(*l), k, v) || !parse_number(v, out)) return def;
    return out;
}

bool IniFile::has(std::string_view section, std::string_view key) const {
    const Line* l = find(section, key);
    std::string_view k, v;
    double out = 0;
    return l && key_line(text_of(*l), k, v) && parse_number(v, out);
}

// Where a key added to section `sec` goes: after the last line of the
// section in the file that is not blank.
std::uint32_t IniFile::section_end(std::size_t sec) const {
    std::size_t h = 0;
    while (h < lines_.size() && !(lines_[h].kind == Kind::Section && lines_[h].section == sec)) ++h;
    const Line& head = lines_[h];
    if (head.added) return static_cast<std::uint32_t>(src_.size());
    std::size_t to = src_.size();
    for (std::size_t i = h + 1; i < lines_.size(); ++i)
        if (lines_[i].kind == Kind::Section && !lines_[i].added) {
            to = lines_[i].begin;
            break;
        }
    std::size_t end = head.begin + head.length + head.eol;
    const std::string_view src = src_;
    each_line(src, end, to, [&](std::size_t b, std::size_t n, std::size_t eol) {
        if (!trim(src.substr(b, n)).empty()) end = b + n + eol;
    });
    return static_cast<std::uint32_t>(end);
}

// The line end for a line added at `at`: that of the line before it, or the
// file's first one, or LF.
std::string_view IniFile::eol_before(std::size_t at) const {
    const std::string_view src = src_;
    if (at > 0 && src[at - 1] == '\n') return (at > 1 && src[at - 2] == '\r') ? "\r\n" : "\n";
    if (at > 0 && src[at - 1] == '\r') return "\r";
    const std::size_t first = src.find_first_of("\r\n");
    if (first == std::string_view::npos) return "\n";
    if (src[first] == '\n') return "\n";
    return (first + 1 < src.size() && src[first + 1] == '\n') ? "\r\n" : "\r";
}

// Adds a line at line.begin: after the lines already there that belong to
// its section or an earlier one, before any line of the file itself.
void IniFile::insert(Line line, std::string text) {
    line.added = true;
    line.own = static_cast<std::int32_t>(owned_.size());
    owned_.push_back(std::move(text));
    std::size_t p = 0;
    while (p < lines_.size()) {
        const Line& o = lines_[p];
        if (o.begin > line.begin || (o.begin == line.begin && (!o.added || o.section > line.section))) break;
        ++p;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(p), line);
}

void IniFile::write(std::string_view section, std::string_view key, double value) {
    dirty_ = true;
    const std::string v = exact_number_text(value);
    if (const Line* found = find(section, key)) {
        // Keep the line's own spelling of the key.
        Line& l = lines_[static_cast<std::size_t>(found - lines_.data())];
        const std::string_view t = text_of(l);
        std::string now = std::string(trim(t.substr(0, t.find('=')))) + "=" + v;
        if (l.own >= 0) {
            owned_[static_cast<std::size_t>(l.own)] = std::move(now);
        } else {
            l.own = static_cast<std::int32_t>(owned_.size());
            owned_.push_back(std::move(now));
        }
        return;
    }
    Line add;
    add.kind = Kind::Key;
    // After the last key line of the section's last appearance.
    std::size_t sec = 0;
    for (std::size_t i = 1; i < sections_.size(); ++i)
        if (same_name(sections_[i], section)) sec = i;
    if (sec != 0) {
        add.section = static_cast<std::uint32_t>(sec);
        add.begin = section_end(sec);
        insert(add, std::string(key) + "=" + v);
        return;
    }
    // A new section at the end, after a blank line unless the file ends with one.
    const std::uint32_t end = static_cast<std::uint32_t>(src_.size());
    bool blank_last = true;
    if (!lines_.empty() && lines_.back().added && lines_.back().begin == end) {
        blank_last = false;  // ends with an added key
    } else if (!src_.empty()) {
        std::string_view s = src_;
        if (s.ends_with("\r\n"))
            s.remove_suffix(2);
        else if (is_eol(s.back()))
            s.remove_suffix(1);
        const std::size_t start = s.find_last_of("\r\n");
        blank_last = trim(s.substr(start == std::string_view::npos ? 0 : start + 1)).empty();
    }
    const std::uint32_t index = static_cast<std::uint32_t>(sections_.size());
    Line blank;
    blank.begin = end;
    blank.section = index;
    if (!blank_last) insert(blank, std::string());
    Line header = blank;
    header.kind = Kind::Section;
    // Put together piece by piece: g++ 12's optimiser warns wrongly of an
    // overlapping copy (-Wrestrict) in "[" + std::string(...) at -O3.
    std::string head(1, '[');
    head.append(section).push_back(']');
    insert(header, std::move(head));
    sections_.push_back(std::string_view(owned_.back()).substr(1, section.size()));
    add.begin = end;
    add.section = index;
    insert(add, std::string(key) + "=" + v);
}

std::string IniFile::text() const {
    std::string out = bom_;
    out.reserve(bom_.size() + src_.size() + 64);
    std::size_t pos = 0;
    bool open = false;  // the last line written has no end yet
    for (const Line& l : lines_) {
        if (l.begin > pos) {
            out.append(src_, pos, l.begin - pos);
            pos = l.begin;
            open = !is_eol(out.back());
        }
        if (!l.added) {
            out += text_of(l);
            out.append(src_, l.begin + l.length, l.eol);
            pos = l.begin + l.length + l.eol;
            open = l.eol == 0;
            continue;
        }
        const std::string_view eol = eol_before(l.begin);
        if (open) out += eol;
        out += text_of(l);
        out += eol;
        open = false;
    }
    out.append(src_, pos);
    return out;
}

bool IniFile::flush() {
    if (!dirty_) return true;
    if (!readable_) return false;
    const std::string out = text();
    write_too_large_ = out.size() > kMaxBytes;
    if (write_too_large_ || !storage_.write(name_, out)) return false;
    dirty_ = false;
    return true;
}

std::string IniFile::reason() const {
    if (too_large_) return too_large_text();
    if (write_too_large_) return "it would grow " + too_large_text() + ", too large to read back";
    return storage_.reason();
}

void IniFile::start_afresh() {
    bom_.clear();
    src_.clear();
    lines_.clear();
    sections_.assign(1, {});
    owned_.clear();
    readable_ = true;
    too_large_ = false;
    dirty_ = true;
}

bool IniFile::find_elsewhere(std::string_view section, std::string_view key, std::string& where, double& value) const {
    std::string_view k, v;
    for (const Line& l : lines_)
        if (l.kind == Kind::Key && !same_name(sections_[l.section], section) && key_line(text_of(l), k, v) &&
            same_name(k, key) && parse_number(v, value)) {
            where = sections_[l.section];
            return true;
        }
    return false;
}

// Neither uses std::to_chars/from_chars for doubles, which not every
// standard library has: the text comes from printf's correctly rounded
// digits (the fewest that strtod reads back) and the parser is fast_float's
// correctly rounded one. The results are those of the standard functions:
// fixed notation with the shortest digits that read back, except that a
// whole number prints its exact value; a text whose value overflows or
// rounds to zero is out of range.
std::string exact_number_text(double v) {
    if (v == 0) return "0";  // also turns -0 into 0
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    char buf[400];  // the longest whole double, 309 digits, and its sign
    if (std::trunc(v) == v) {
        std::snprintf(buf, sizeof buf, "%.0f", v);  // exact whole value
        return buf;
    }
    // The fewest digits that read back, as "-d.ddde-XX".
    for (int p = 0; p <= 17; ++p) {
        std::snprintf(buf, sizeof buf, "%.*e", p, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    const std::string_view shortest = buf;
    std::string digits;
    std::size_t i = shortest[0] == '-' ? 1 : 0;
    for (; i < shortest.size() && shortest[i] != 'e'; ++i)
        if (shortest[i] != '.') digits += shortest[i];
    // The decimal point stands after this many of `digits`.
    int point = 1 + static_cast<int>(std::strtol(buf + i + 1, nullptr, 10));
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    std::string out = v < 0 ? "-" : "";
    if (point <= 0)
        out += "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    else
        out += digits.substr(0, static_cast<std::size_t>(point)) + "." + digits.substr(static_cast<std::size_t>(point));
    return out;
}

bool parse_number(std::string_view text, double& out) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    double v = 0;
    const char* end = text.data() + text.size();
    auto r = fast_float::from_chars(text.data(), end, v);
    if (r.ec != std::errc() || r.ptr != end || !std::isfinite(v)) return false;
    if (v == 0) {
        // Out of range when a digit of the significand is not zero.
        for (const char* p = text.data(); p != end && *p != 'e' && *p != 'E'; ++p)
            if (*p >= '1' && *p <= '9') return false;
    }
    out = v;
    return true;
}

}  // namespace rt
