// {fmt} is used header-only, so every build, the browser one too, has it
// without a library to link.
#define FMT_HEADER_ONLY

#include "runtime/ini.hpp"

#include <fast_float/fast_float.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace rt {
namespace {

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

}  // namespace

IniFile::IniFile(Storage& storage, std::string name) : storage_(storage), name_(std::move(name)) {
    std::string text;
    switch (storage_.read(name_, text)) {
        case Storage::Read::Ok: parse(text); break;
        case Storage::Read::Missing: parse({}); break;
        case Storage::Read::Failed:
            parse({});
            readable_ = false;
            break;
    }
}

void IniFile::parse(std::string_view text) {
    lines_.clear();
    sections_.assign(1, std::string());
    std::size_t current = 0;
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        std::string_view raw = text.substr(0, nl);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        Line line;
        line.text = std::string(raw);
        const std::string_view t = trim(raw);
        if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
            line.kind = Line::Kind::Section;
            line.name = std::string(trim(t.substr(1, t.size() - 2)));
            sections_.push_back(line.name);
            current = sections_.size() - 1;
        } else if (const std::size_t eq = t.find('=');
                   eq != std::string_view::npos && eq > 0 && t.front() != ';' && t.front() != '#') {
            line.kind = Line::Kind::Key;
            line.name = std::string(trim(t.substr(0, eq)));
            line.value = std::string(trim(t.substr(eq + 1)));
        }
        line.section = current;
        lines_.push_back(std::move(line));
    }
}

const IniFile::Line* IniFile::find(std::string_view section, std::string_view key) const {
    for (const Line& l : lines_)
        if (l.kind == Line::Kind::Key && same_name(l.name, key) && same_name(sections_[l.section], section) &&
            (l.section != 0 || section.empty()))
            return &l;
    return nullptr;
}

double IniFile::read(std::string_view section, std::string_view key, double def) const {
    const Line* l = find(section, key);
    double out = 0;
    if (!l || !parse_number(l->value, out)) return def;
    return out;
}

void IniFile::write(std::string_view section, std::string_view key, double value) {
    dirty_ = true;
    const std::string v = exact_number_text(value);
    if (Line* l = const_cast<Line*>(find(section, key))) {
        // Keep the line's own spelling of the key.
        l->value = v;
        l->text = std::string(trim(l->text.substr(0, l->text.find('=')))) + "=" + v;
        return;
    }
    Line add;
    add.kind = Line::Kind::Key;
    add.name = std::string(key);
    add.value = v;
    add.text = add.name + "=" + v;
    // After the last key line of the section's last appearance.
    std::size_t sec = 0;
    for (std::size_t i = 1; i < sections_.size(); ++i)
        if (same_name(sections_[i], section)) sec = i;
    if (sec != 0) {
        std::size_t at = lines_.size();
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            if (lines_[i].section != sec) continue;
            if (lines_[i].kind != Line::Kind::Other || !trim(lines_[i].text).empty()) at = i + 1;
        }
        add.section = sec;
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(add));
        return;
    }
    if (!lines_.empty() && !trim(lines_.back().text).empty()) lines_.push_back(Line{});
    Line header;
    header.kind = Line::Kind::Section;
    header.name = std::string(section);
    header.text = "[" + header.name + "]";
    sections_.push_back(header.name);
    header.section = add.section = sections_.size() - 1;
    lines_.push_back(std::move(header));
    lines_.push_back(std::move(add));
}

std::string IniFile::text() const {
    std::string out;
    for (const Line& l : lines_) {
        out += l.text;
        out += '\n';
    }
    return out;
}

bool IniFile::flush() {
    if (!dirty_) return true;
    if (!readable_ || !storage_.write(name_, text())) return false;
    dirty_ = false;
    return true;
}

// Both use libraries rather than std::to_chars/from_chars for doubles, which
// not every standard library has: {fmt}'s shortest round-trip digits and
// fast_float's correctly rounded parser. The results are those of the
// standard functions: fixed notation with the shortest digits that read
// back, except that a whole number prints its exact value; a text whose
// value overflows or rounds to zero is out of range.
std::string exact_number_text(double v) {
    if (v == 0) return "0";  // also turns -0 into 0
    if (!std::isfinite(v)) return fmt::format("{}", v);
    // The shortest digits, as "-d.ddde+XX" or in plain digits.
    const std::string shortest = fmt::format("{}", v);
    std::string digits;
    int point = 0;  // the decimal point stands after this many of `digits`
    bool seen_point = false;
    std::size_t i = shortest[0] == '-' ? 1 : 0;
    for (; i < shortest.size() && shortest[i] != 'e'; ++i) {
        if (shortest[i] == '.') {
            seen_point = true;
            continue;
        }
        digits += shortest[i];
        if (!seen_point) ++point;
    }
    if (i < shortest.size()) point += std::stoi(shortest.substr(i + 1));
    // Leading zeros ("0.001") carry no digit of their own.
    const std::size_t lead = std::min(digits.find_first_not_of('0'), digits.size());
    digits.erase(0, lead);
    point -= static_cast<int>(lead);
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (point >= static_cast<int>(digits.size())) return fmt::format("{:.0f}", v);  // exact whole value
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
