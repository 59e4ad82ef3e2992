#pragma once
// The desktop's platform: addresses open in the system's browser, warnings go
// to standard error once each; and the folders SDL knows of.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "runtime/platform.hpp"

namespace rt::sdl {

class SdlPlatform final : public Platform {
public:
    // `program` prefixes each warning: "program: message".
    explicit SdlPlatform(std::string program) : program_(std::move(program)) {}
    void open_url(std::string_view address) override;
    int code() const override { return 0; }
    void warn(std::string_view message) override;
    // Runs just before an address is handed to the system's browser (the
    // program marks its files close-on-exec there).
    void before_open(std::function<void()> f) { before_open_ = std::move(f); }

private:
    std::string program_;
    std::function<void()> before_open_;
    std::set<std::string, std::less<>> said_;
};

// The folder of the running program, ending in a separator; empty when
// unknown.
std::string base_dir();
// The per-user folder for the files of `app` by `org`, made if it is not
// there, ending in a separator; empty with `why` when there is none.
std::string pref_dir(const char* org, const char* app, std::string& why);

}  // namespace rt::sdl

namespace rt::sdl {

// The languages the user prefers, the first the most: the system's list
// (SDL_GetPreferredLocales, as "pt-PT"), then LC_ALL, LC_MESSAGES and LANG.
std::vector<std::string> preferred_languages();

}  // namespace rt::sdl
