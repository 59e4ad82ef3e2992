#include "runtime/ini.hpp"

// The game reads and writes bytes as they are; no wide-character variant.
#define SI_NO_CONVERSION
#include <SimpleIni.h>

#include <charconv>
#include <cmath>
#include <cstring>

namespace rt {

struct IniFile::Impl {
    CSimpleIniA ini{/*utf8=*/true, /*multikey=*/false, /*multiline=*/false};
    Impl() { ini.SetSpaces(false); }
};

IniFile::IniFile(Storage& storage, std::string name)
    : storage_(storage), name_(std::move(name)), impl_(std::make_unique<Impl>()) {
    if (auto text = storage_.read(name_)) {
        if (impl_->ini.LoadData(*text) < 0) impl_->ini.Reset();
    }
}

IniFile::~IniFile() = default;

double IniFile::read(std::string_view section, std::string_view key, double def) const {
    const std::string s(section), k(key);
    const char* v = impl_->ini.GetValue(s.c_str(), k.c_str(), nullptr);
    double out = 0;
    if (v == nullptr || !parse_number(v, out)) return def;
    return out;
}

void IniFile::write(std::string_view section, std::string_view key, double value) {
    const std::string s(section), k(key), v = exact_number_text(value);
    impl_->ini.SetValue(s.c_str(), k.c_str(), v.c_str());
    dirty_ = true;
}

bool IniFile::flush() {
    if (!dirty_) return true;
    std::string out;
    if (impl_->ini.Save(out) < 0) return false;
    // The library keeps every value ever set until it is reset; start afresh
    // from the text, so that a long session's memory stays flat.
    impl_->ini.Reset();
    impl_->ini.LoadData(out);
    if (!storage_.write(name_, out)) return false;
    dirty_ = false;
    return true;
}

std::string exact_number_text(double v) {
    if (v == 0) return "0";  // also turns -0 into 0
    // Plain digits, never an exponent: the shortest fixed form that reads back.
    char buf[512];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return std::string(buf, r.ptr);
}

bool parse_number(std::string_view text, double& out) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    double v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace rt
