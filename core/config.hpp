#pragma once
// Values fixed when the game is built: the ownership notice of the title
// screen, the maker's web address and the store listing of each platform.
#include <string_view>

namespace keno::config {

inline constexpr std::string_view kOwnershipNotice = "Ugmarok Keno (c) 2026 Ugmarok Games. All rights reserved.";
inline constexpr std::string_view kWebsite = "https://www.ugmarok-games.example/";

inline constexpr std::string_view kStoreIos = "https://apps.store.example/ios/ugmarok-keno";
inline constexpr std::string_view kStoreAndroid = "https://apps.store.example/android/com.ugmarok.keno";
inline constexpr std::string_view kStoreWindowsPhone = "https://apps.store.example/windowsphone/ugmarok-keno";
inline constexpr std::string_view kStoreWindows8 = "https://apps.store.example/windows8/ugmarok-keno";

// The store listing of the platform with this code; empty where there is none.
constexpr std::string_view store_address(int platform) {
    switch (platform) {
        case 3: return kStoreIos;
        case 4: return kStoreAndroid;
        case 7: return kStoreWindowsPhone;
        case 9: return kStoreWindows8;
        default: return {};
    }
}

inline constexpr std::string_view kSaveFile = "savedata.ini";

}  // namespace keno::config
