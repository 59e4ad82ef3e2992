#pragma once
// The platform of a headless run: addresses opened are recorded, warnings go
// to standard error once each.
#include <set>
#include <string>
#include <vector>

#include "runtime/platform.hpp"

namespace rt {

class HeadlessPlatform final : public Platform {
public:
    // `program` prefixes each warning on standard error: "program: message".
    explicit HeadlessPlatform(int code = 0, bool quiet = false, std::string program = "keno-script")
        : code_(code), quiet_(quiet), program_(std::move(program)) {}
    void open_url(std::string_view address) override { opened.emplace_back(address); }
    int code() const override { return code_; }
    void warn(std::string_view message) override;
    // A headless run keeps a clock of its own, so what it shows is the same
    // on every run: 2026-01-01 00:00 unless set.
    long long local_time() const override { return clock; }

    long long clock = 1767225600;

    std::vector<std::string> opened;
    std::vector<std::string> warnings;

private:
    int code_;
    bool quiet_;
    std::string program_;
};

}  // namespace rt
