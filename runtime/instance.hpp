#pragma once
// An instance of an object in the current room, with its event handlers.
// Game objects derive from it and override the events they handle. Every
// event and the order in which the world delivers them is described in
// world.hpp.
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/sprite.hpp"
#include "runtime/types.hpp"

namespace rt {

class World;

class Instance {
public:
    static constexpr int kAlarms = 12;

    Instance() = default;
    virtual ~Instance() = default;
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    // ---- events ----
    virtual void create() {}
    virtual void game_start() {}
    virtual void room_start() {}
    virtual void step() {}
    virtual void alarm(int /*index*/) {}
    virtual void press() {}
    virtual void collision(Instance& /*other*/) {}
    virtual void outside_room() {}
    virtual void animation_end() {}
    // The default draw shows the instance's own sprite.
    virtual void draw() { draw_self(); }
    // Whether the events this instance gets step after step (its step,
    // collision, outside-room and end-of-animation events) change nothing
    // when they come again while nothing else has changed: each sets what it
    // shows from the game's state and keeps no count of its own. A world
    // rests only while every active instance is steady (World::quiet_steps).
    // The base's events do nothing; an object that adds any of these events
    // says whether it is steady (the game's object table checks that it does).
    virtual bool steady() const { return true; }

    // ---- identity ----
    World& world() const { return *world_; }
    ObjectId object() const { return object_; }
    ObjectId family() const;
    int number() const;  // number within its family (Normal17 -> 17); 0 if single
    std::string_view name() const;
    bool alive() const { return !dead_; }
    bool active() const { return active_ && !dead_; }
    void destroy();
    // Turns this instance into a new instance of another object at the same
    // place; this one gets no further events. Returns the new instance.
    Instance* change_into(ObjectId other);

    // ---- position and motion ----
    double x = 0, y = 0;
    void jump(double nx, double ny) { x = nx, y = ny; }
    void set_motion(double speed, double direction_degrees);
    void set_speed(double speed) { set_motion(speed, direction_); }
    double speed() const { return speed_; }
    double direction() const { return direction_; }
    // Brings an instance that is wholly outside the room back in at the
    // opposite edge, keeping its motion. Meant for the outside-room event.
    void wrap(bool horizontal, bool vertical);

    // ---- sprite ----
    SpriteId sprite() const { return sprite_; }
    // Changes the sprite, shown from its first frame.
    void set_sprite(SpriteId s);
    int frame() const;
    int frame_count() const;
    // Shows one frame and stops the animation.
    void show_frame(int index) { image_index_ = index, image_speed_ = 0; }
    void set_animation(double frames_per_step) { image_speed_ = frames_per_step; }
    double animation() const { return image_speed_; }
    bool visible = true;
    int depth() const { return depth_; }

    // Collision box in room coordinates; empty when the instance has no sprite.
    struct Box {
        double left, top, right, bottom;
        bool empty() const { return right <= left || bottom <= top; }
    };
    Box box() const;
    bool overlaps(const Instance& other) const;

    // ---- alarms ----
    void set_alarm(int index, int steps) {
        alarms_[static_cast<std::size_t>(index)] = steps > 0 ? steps : -1;
        if (steps > 0) any_alarm_ = true;
    }
    int alarm_left(int index) const { return alarms_[static_cast<std::size_t>(index)]; }

    // ---- what the world delivers ----
    // Asks for collision events with every instance whose object lies in
    // [first, last] (a family of objects, or one object when first == last).
    void collide_with(ObjectId first, ObjectId last) { collides_.emplace_back(first, last); }
    void collide_with(ObjectId obj) { collide_with(obj, obj); }
    // Whether touches are delivered to this instance.
    bool pressable = false;

protected:
    void draw_self();

private:
    friend class World;
    World* world_ = nullptr;
    ObjectId object_ = 0;
    int depth_ = 0;
    bool dead_ = false;
    bool active_ = true;
    bool resting_ = false;  // inactive, and drawn all the same (World::rest_all_but)
    long long born_ = 0;    // the step in which it was created
    unsigned long serial_ = 0;
    double speed_ = 0, direction_ = 0, hspeed_ = 0, vspeed_ = 0;
    SpriteId sprite_ = kNoSprite;
    // From the sprite's manifest entry, kept at hand for the hot phases: the
    // collision box relative to the position, and the frame count.
    double box_l_ = 0, box_t_ = 0, box_r_ = 0, box_b_ = 0;
    int frames_ = 0;
    void take_sprite(SpriteId s);
    double image_index_ = 0, image_speed_ = 1;
    std::array<int, kAlarms> alarms_{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::vector<std::pair<ObjectId, ObjectId>> collides_;
    bool any_alarm_ = false;  // false: no alarm is running, the alarm phase skips it
};

}  // namespace rt
