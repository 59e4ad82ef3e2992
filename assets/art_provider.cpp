/*
 * Turns the sprite manifest, captions and font table into asset paths and the callbacks a drawing
 * backend asks for sheets and overlays. A folder is first chosen by checking that its fonts and
 * its art at each scale exist, and the provider is then built on that folder. The provider itself
 * checks no files, so a folder that did not pass the search shows up only when a path is used.
 */
#include "assets/art_provider.hpp"

#include <algorithm>
#include <filesystem>

#include "assets/manifest.hpp"
#include "assets/text_fit.hpp"
#include "runtime/utf8_path.hpp"

namespace keno {
namespace {

// `dir` must end in '/', as it is joined as is: "assets/", sNormal and scale 2 give
// "assets/art/2x/sNormal.webp".
std::string art_file(const std::string& dir, std::string_view art, int scale) {
    return dir + "art/" + std::to_string(scale) + "x/" + std::string(art) + ".webp";
}

}  // namespace

double caption_width(rt::SpriteId s) {
    const rt::SpriteDef& d = manifest()[static_cast<std::size_t>(s)];
    const SpriteCaption& c = caption(s);
    const double centre = c.x >= 0 ? c.x : d.width / 2.0;
    // The text is centred on `centre`, so the nearer edge limits both halves: sClassic is 160 wide
    // with its centre at 86, giving 2 * 74 - 10 = 138.
    return 2 * std::min(centre, d.width - centre) - 2 * kCaptionMargin;
}

std::string icon_file(const std::string& dir, int scale) { return art_file(dir, "icon", scale); }

std::string missing_asset(const std::string& dir) {
    for (rt::FontId f = 0; f < font::Count; ++f) {
        const std::string path = dir + "fonts/" + font_def(f).file;
        if (!std::filesystem::exists(rt::utf8_path(path))) return path;
    }
    for (const rt::SpriteDef& d : manifest())
        for (int s : kArtScales)
            if (std::string path = art_file(dir, d.art_name(), s); !std::filesystem::exists(rt::utf8_path(path)))
                return path;
    return {};
}

std::string find_assets(const std::string& program_dir, std::string_view installed_dir, std::string& why) {
    const std::string build_tree = program_dir + "assets/";
    const std::string installed = program_dir + std::string(installed_dir) + "/";
    for (const std::string& dir : {build_tree, installed})
        if (missing_asset(dir).empty()) return dir;
    // With the error code a failed lookup counts as no build tree instead of throwing, and `why`
    // then names the installed path.
    std::error_code ec;
    const bool is_installed = !std::filesystem::is_directory(rt::utf8_path(build_tree), ec);
    why = "missing asset " + missing_asset(is_installed ? installed : build_tree);
    return {};
}

rt::ArtProvider art_provider(const std::string& dir, Lang lang) {
    rt::ArtProvider a;
    // `dir` is captured by value because the callback outlives this call.
    a.sheet = [dir](rt::SpriteId s, int scale) {
        return art_file(dir, manifest()[static_cast<std::size_t>(s)].art_name(), scale);
    };
    a.scales.assign(std::begin(kArtScales), std::end(kArtScales));
    a.overlay = [lang](rt::SpriteId s, int frame) -> std::optional<rt::Overlay> {
        const rt::SpriteDef& d = manifest()[static_cast<std::size_t>(s)];
        const SpriteCaption& c = caption(s);
        // A family member shows its number on every frame, neither translated nor fitted.
        if (d.label > 0) return rt::Overlay{std::to_string(d.label), c.font, c.color, c.y, c.x};
        if (!c.text) return std::nullopt;
        // One caption per frame, separated by '|'; a single caption serves all.
        std::string_view all = c.text;
        std::string_view pick = all;
        // Frame 2 of "1¢|5¢|10¢" takes three passes and picks "10¢"; a frame past the last caption
        // keeps the last one.
        for (int i = 0; i <= frame; ++i) {
            const auto bar = all.find('|');
            pick = all.substr(0, bar);
            if (bar == std::string_view::npos) break;
            all.remove_prefix(bar + 1);
        }
        // In the player's language, in a smaller face where it is wider
        // than the art leaves it.
        const std::string_view text = caption_word(lang, pick);
        return rt::Overlay{std::string(text), fit_font(c.font, text, caption_width(s)), c.color, c.y, c.x};
    };
    // Pushed in id order, so a font's place in the list equals its FontId.
    for (rt::FontId f = 0; f < font::Count; ++f)
        a.fonts.push_back({dir + "fonts/" + font_def(f).file, font_def(f).size});
    return a;
}

}  // namespace keno
