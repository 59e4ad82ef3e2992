#pragma once
// The world under the game: rooms, instances and their events, alarms,
// sprites, drawing, sound, storage, random numbers and input. It knows
// nothing of the game; a GameDef tells it the objects, rooms, sprites and
// sounds. One World owns one running game: there is no shared state.
//
// THE STEP. step() runs one step of the room, in this order:
//   1. Alarms. Every active instance's running alarms count down by one;
//      those that reach 0 fire, in instance order and, within an instance,
//      by alarm number. An alarm set to k during step T fires in step T+k.
//   2. Presses. Each touch queued since the last step goes to every active
//      instance under the point that takes presses, in instance order; a
//      press aimed at one instance goes to that instance if it is active.
//      The back key, if pressed, reads as pressed for this whole step.
//   3. Step events of every active instance.
//   4. Motion: instances with a speed move by it along their direction.
//   5. Outside-room events for active instances wholly outside the room.
//   6. Collision events: for every instance that asked for them, one event
//      per overlapping active instance of the objects it named, every step
//      while they overlap (several at once in order of their boxes' tops).
//   7. Animation: frames advance by the animation rate; an instance whose
//      frame runs past its last gets its end-of-animation event.
//   8. A room change asked for during the step happens here: the old room's
//      instances and their pending alarms are discarded (no handler of the
//      old room runs after this), the new room's placed instances are
//      created in order, each with its creation event, and then each gets
//      its room-start event (at the first room of a launch the game-start
//      event comes first).
//   9. Drawing: the room's background, then every active visible instance,
//      higher depth first (ties in creation order), into the frame. Draw
//      events change nothing, so the frame is made when it is first asked
//      for after the step (a headless run that never looks draws nothing).
//
// LIFETIMES. "Instance order" is creation order. An instance created during
// a step gets its creation event at once; it is counted and found by every
// operation at once and is drawn in this step's frame, but it takes part in
// no other phase until the next step. A destroyed instance gets no further
// event and is no longer counted or found. Inactive instances get no events
// (their alarms do not count down), are not drawn (unless put to rest, see
// rest_all_but) and are skipped by count, first and for_each.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/canvas.hpp"
#include "runtime/ini.hpp"
#include "runtime/instance.hpp"
#include "runtime/platform.hpp"
#include "runtime/random.hpp"
#include "runtime/sound.hpp"
#include "runtime/sprite.hpp"
#include "runtime/storage.hpp"

namespace rt {

struct ObjectDef {
    std::string_view name;
    ObjectId family = 0;  // first object of its family (itself when single)
    int number = 0;       // number within the family, from 1; 0 when single
    int depth = 0;
    SpriteId sprite = kNoSprite;
    std::unique_ptr<Instance> (*make)(int number) = nullptr;
};

struct Placement {
    ObjectId object;
    double x = 0, y = 0;
};

// A key that presses an object of the room, as a touch on it would.
struct KeyPress {
    Key key;
    ObjectId object;
};

struct RoomDef {
    std::string_view name;
    std::vector<SpriteId> backgrounds;  // background 1, 2, ...
    std::vector<Placement> placed;
    std::vector<KeyPress> keys = {};  // none unless given
};

struct GameDef {
    std::span<const ObjectDef> objects;
    std::span<const RoomDef> rooms;
    Manifest sprites;
    SoundTable sounds;
    RoomId first_room = 0;
    int steps_per_second = 60;
    int room_width = 960, room_height = 640;
    // Objects whose motion is all they add (decorations, a celebration): a
    // world with reduced motion does not draw them, and they still run.
    std::span<const ObjectId> lively{};

    ObjectId find_object(std::string_view name) const;  // objects.size() when unknown
};

struct Services {
    Storage& storage;
    Platform& platform;
    SoundSink* sink = nullptr;  // may be null: silence
};

class World {
public:
    World(const GameDef& def, Services services);
    virtual ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    const GameDef& def() const { return def_; }

    // Enters the first room with the game-start event and draws its frame.
    void start();
    void step();
    long long steps() const { return now_; }
    // How many of the next steps (at most `most`) certainly leave the frame
    // as it is and start no sound, as long as no input comes: a backend may
    // sleep through them and run them later, all at once, before it shows
    // the next frame. Steps are run as ever; only when does not matter for
    // these ones. The world knows it from what changes by itself: an alarm
    // fires, an instance moves, an animation shows another frame, a sound
    // ends (a handler may ask whether it plays). Right after a step in which
    // an alarm fired, a press came, an instance moved, left the room or was
    // made, while any active instance is not steady (Instance::steady), or
    // while input, a room change or the end is pending, no step is quiet.
    int quiet_steps(int most) const;
    int steps_per_second() const { return def_.steps_per_second; }
    // A delay in seconds as a whole number of steps.
    int seconds(double s) const;

    // ---- input, queued for the next step ----
    void touch(double x, double y);
    void press(Instance& target);
    void back();
    bool back_pressed() const { return back_now_; }
    // A press that the game itself makes (an autoplay pressing START): it
    // takes the same path as press() but is not the player's input, and it
    // gives way to the player: when the player's input reaches the same
    // step, the game's press is dropped unheard.
    void press_for_game(Instance& target);
    // Whether a touch, a press, a key or the back key of the player reached
    // the game in this step (presses made by the game do not count).
    bool player_input() const { return input_now_; }
    // A key: the back keys are back(); Tab, Shift+Tab and the arrows move
    // the focus; Space and Enter are press() on the focused instance when
    // one has the focus; otherwise a key the room binds is press() on the
    // first instance of its object (which ignores it while inactive), so
    // every rule of a press holds; any other key does nothing. Every key is
    // the player's input of the next step (player_input()).
    void key(Key k);
    // While keys are held (an autoplay runs), a key other than the back keys
    // is the player's input and nothing more: it neither moves the focus nor
    // presses anything. A room change lets them go.
    void hold_keys(bool on) { keys_held_ = on; }
    bool keys_held() const { return keys_held_; }

    // Reduced motion: the lively objects of the game's definition are not
    // drawn. Nothing else changes: every rule, timing and random draw holds.
    void reduce_motion(bool on) {
        calm_ = on;
        frame_stale_ = true;
    }
    bool motion_reduced() const { return calm_; }

    // ---- the keyboard's focus (runtime/focus.hpp) ----
    // The focused instance while it can be pressed (alive, active, visible,
    // taking presses, with a box); null otherwise. Nothing has the focus at
    // a room's start. The frame draws a ring round it, outside its box.
    Instance* focused() const;

    // ---- rooms ----
    void goto_room(RoomId room) { pending_room_ = room; }
    void quit() { quit_ = true; }
    bool ended() const { return ended_; }
    RoomId room() const { return room_; }
    std::string_view room_name() const;
    int room_width() const { return def_.room_width; }
    int room_height() const { return def_.room_height; }
    void show_background(int number);  // 1 the first, 2 the second
    int background() const { return background_; }

    // ---- instances ----
    Instance* create(ObjectId obj, double x, double y);
    Instance* create_moving(ObjectId obj, double x, double y, double speed, double direction);
    void destroy_all(ObjectId first, ObjectId last);
    void destroy_all(ObjectId obj) { destroy_all(obj, obj); }
    int count(ObjectId first, ObjectId last) const;
    int count(ObjectId obj) const { return count(obj, obj); }
    Instance* first(ObjectId obj) const;      // first active instance
    Instance* first_any(ObjectId obj) const;  // active or not
    template <class F>
    void for_each(ObjectId first, ObjectId last, F&& f);
    template <class F>
    void for_each(ObjectId obj, F&& f) {
        for_each(obj, obj, std::forward<F>(f));
    }
    void deactivate_all_but(const Instance* keep);
    // The same, except that the resting instances are still drawn, as they
    // stood: a box over a room that stays in sight behind it.
    void rest_all_but(const Instance* keep);
    void activate_all();
    std::size_t instance_count() const;  // every live instance, active or not

    // ---- drawing, for draw events ----
    void draw_sprite(SpriteId s, int frame, double x, double y);
    void draw_rect(double x1, double y1, double x2, double y2, Color c);
    void draw_text(double x, double y, FontId font, Color c, Align a, std::string text);
    // The same, for a rule or a label that the room's background picture
    // already shows at that place (DrawCmd::in_picture).
    void draw_rect_in_picture(double x1, double y1, double x2, double y2, Color c);
    void draw_text_in_picture(double x, double y, FontId font, Color c, Align a, std::string text);
    // The frame of the latest step. Drawing changes nothing, so it is made
    // when first asked for after a step, which is the same frame.
    const Frame& frame();

    // ---- sound ----
    void play(SoundId s, bool loop = false);
    void stop(SoundId s);
    bool playing(SoundId s) const;
    SoundClock& sound_clock() { return sounds_; }
    const SoundClock& sound_clock() const { return sounds_; }

    // ---- the rest of the platform ----
    Random& random() { return random_; }
    Storage& storage() { return services_.storage; }
    Platform& platform() { return services_.platform; }
    void open_url(std::string_view address) { services_.platform.open_url(address); }
    int platform_code() const { return services_.platform.code(); }

private:
    friend class Instance;
    bool takes_part(const Instance* in) const { return !in->dead_ && in->active_ && in->born_ < now_; }
    void change_room(RoomId room, bool game_start);
    void compact();
    // The phases of step(), in their order (see THE STEP above).
    void step_alarms();
    void step_presses();
    void step_events();
    void step_motion();
    void step_outside_room();
    void step_collisions();
    void collide(Instance* in);
    void step_animation();
    bool step_room_and_quit();
    void draw_frame();
    void sort_draw_order();

    const GameDef& def_;
    Services services_;
    std::vector<std::unique_ptr<Instance>> all_;
    std::vector<std::vector<Instance*>> by_object_;
    std::vector<Instance*> draw_order_;
    bool order_dirty_ = false;
    bool any_dead_ = false;
    unsigned long next_serial_ = 1;
    long long now_ = 0;

    RoomId room_ = kNoRoom;
    RoomId pending_room_ = kNoRoom;
    int background_ = 1;
    bool started_ = false;
    bool quit_ = false;
    bool ended_ = false;

    struct Touch {
        bool aimed;
        bool by_game;
        unsigned long serial;
        double x, y;
    };
    std::vector<Touch> touches_;
    std::vector<Touch> touches_now_;  // the ones being delivered, kept for their capacity
    bool back_queued_ = false;
    bool back_now_ = false;
    bool input_queued_ = false;  // the player's input since the last step
    bool input_now_ = false;
    bool stirred_ = false;  // something happened in this step (quiet_steps)
    bool calm_ = false;
    bool keys_held_ = false;
    std::vector<bool> lively_;       // by object
    unsigned long focus_ = 0;        // serial of the focused instance, 0 for none
    unsigned long group_focus_ = 0;  // serial of the group member that had the focus last
    std::vector<Instance*> focusable() const;
    void draw_focus_ring();
    // Collision boxes of the instances of a range of objects, gathered once
    // per step for all the colliders that ask for that range.
    struct Target {
        Instance::Box box;
        Instance* in;
    };
    struct TargetSet {
        ObjectId lo, hi;
        long long step;
        std::vector<Target> targets;  // by the top of their boxes
        double tallest;
    };
    const TargetSet& target_set(ObjectId lo, ObjectId hi);
    std::vector<TargetSet> target_sets_;
    struct Due {
        Instance* in;
        int alarm;
    };
    std::vector<Due> due_;

    Frame frame_;
    bool frame_stale_ = true;
    SoundClock sounds_;
    Random random_;
};

template <class F>
void World::for_each(ObjectId first, ObjectId last, F&& f) {
    for (ObjectId id = first; id <= last && id < by_object_.size(); ++id) {
        auto& bucket = by_object_[id];
        const std::size_t n = bucket.size();  // instances made by f are not visited
        for (std::size_t i = 0; i < n; ++i) {
            Instance* in = bucket[i];
            if (in->active()) f(*in);
        }
    }
}

}  // namespace rt
