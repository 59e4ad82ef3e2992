#pragma once
// The title room's controller: the start-up sequence once per launch, the
// music on room start, the back key that quits, and the ownership notice.
#include "core/game_object.hpp"

namespace keno {

class Controller final : public GameObject {
public:
    void game_start() override;
    void room_start() override;
    void step() override;
    bool steady() const override { return true; }
    void alarm(int index) override;
    void draw() override;
};

// Turns missing or unknown preference codes into 1, writing those back in one write.
void normalise_preferences(Keno& game);
// Starts the theme's track if music is on and no track is playing.
void start_music_if_silent(Keno& game);
// The theme's track (its row's music).
rt::SoundId theme_track(const State& s);

}  // namespace keno
