/*
 * Wraps SDL's C calls for browser, folders and languages in C++ strings, freeing SDL's buffers
 * once their text is copied.
 */
#include "runtime/sdl/sdl_platform.hpp"

#include <SDL.h>

#include <cstdlib>
#include <iostream>

namespace rt::sdl {

void SdlPlatform::open_url(std::string_view address) {
    const std::string a(address);
    if (before_open_) before_open_();
    if (SDL_OpenURL(a.c_str()) != 0) warn("cannot open " + a + ": " + SDL_GetError());
}

void SdlPlatform::warn(std::string_view message) {
    // insert reports true only for a message not yet in the set, so a failure that repeats with
    // the same text prints one time.
    if (said_.insert(std::string(message)).second) std::cerr << program_ << ": " << message << '\n';
}

std::string base_dir() {
    std::string base;
    if (char* p = SDL_GetBasePath()) {
        base = p;
        SDL_free(p);
    }
    return base;
}

std::string pref_dir(const char* org, const char* app, std::string& why) {
    char* pref = SDL_GetPrefPath(org, app);
    if (!pref) {
        why = SDL_GetError();
        return {};
    }
    std::string dir = pref;
    SDL_free(pref);
    return dir;
}

}  // namespace rt::sdl

namespace rt::sdl {

std::vector<std::string> preferred_languages() {
    std::vector<std::string> out;
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        // An entry with a null language ends the list. The country may be null too, which gives
        // "pt" rather than "pt-PT".
        for (const SDL_Locale* l = list; l->language; ++l)
            out.push_back(std::string(l->language) + (l->country ? std::string("-") + l->country : std::string()));
        SDL_free(list);
    }
    // These values go in as they stand, so a form like "pt_PT.UTF-8" or a repeat of an earlier
    // entry can follow.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(name); v && *v) out.emplace_back(v);
    return out;
}

}  // namespace rt::sdl
