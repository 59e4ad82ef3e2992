/*
 * Runs a game as a series of fixed steps, keeping its instances, queued input, sounds and picture.
 * World owns the instances in all_, in creation order; by_object_ and draw_order_ hold plain
 * pointers into it and must lose an entry before the instance is freed. Input calls only queue,
 * and step() takes the queues over before its phases run. Instance methods change one instance and
 * reach the rest through world_. destroy() just marks, and compact() frees between phases, so
 * handlers may create and destroy while a loop runs. start() must come before step(), and frame()
 * draws only when asked.
 */
#include "runtime/world.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/focus.hpp"

namespace rt {

const char* align_name(Align a) {
    switch (a) {
        case Align::Left: return "left";
        case Align::Center: return "center";
        case Align::Right: return "right";
    }
    // Reached only by a value outside the three enumerators, which then reads as left.
    return "left";
}

// The index in the manifest is the sprite's id, so reordering the manifest changes ids. With
// duplicate names the first wins.
SpriteId find_sprite(Manifest m, std::string_view name) {
    for (std::size_t i = 0; i < m.size(); ++i)
        if (m[i].name == name) return static_cast<SpriteId>(i);
    return kNoSprite;
}

// The value for an unknown name is one past the last bucket of by_object_, so count(), first() and
// for_each() find nothing for it. create() indexes the definitions without a check, so compare the
// result with objects.size() before creating from it.
ObjectId GameDef::find_object(std::string_view name) const {
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (objects[i].name == name) return static_cast<ObjectId>(i);
    return static_cast<ObjectId>(objects.size());
}

// ---------------------------------------------------------------- Instance

ObjectId Instance::family() const { return world_->def().objects[object_].family; }
int Instance::number() const { return world_->def().objects[object_].number; }
std::string_view Instance::name() const { return world_->def().objects[object_].name; }

// Only marks the instance. Its memory stays until compact() or a room change, so pointers held by
// a running phase can still be read and are filtered by the dead_ flag. A second call does
// nothing.
void Instance::destroy() {
    if (dead_) return;
    dead_ = true;
    world_->any_dead_ = true;
}

// The new instance takes over the position alone: speed, alarms and animation start afresh. Its
// creation event has already run when this returns, and it joins the phases from the next step,
// like any other created instance.
Instance* Instance::change_into(ObjectId other) {
    const double px = x, py = y;
    World& e = *world_;
    destroy();
    return e.create(other, px, py);
}

// Keeps the direction in degrees from 0 up to 360, counterclockwise, while y grows downward; hence
// the minus signs on vspeed_. For example -90 becomes 270, which gives vspeed_ = +speed, straight
// down.
void Instance::set_motion(double speed, double direction_degrees) {
    speed_ = speed;
    direction_ = std::fmod(direction_degrees, 360.0);
    if (direction_ < 0) direction_ += 360.0;
    // Exact values on the axes, so that a fall straight down stays on its x.
    if (direction_ == 0)
        hspeed_ = speed, vspeed_ = 0;
    else if (direction_ == 90)
        hspeed_ = 0, vspeed_ = -speed;
    else if (direction_ == 180)
        hspeed_ = -speed, vspeed_ = 0;
    else if (direction_ == 270)
        hspeed_ = 0, vspeed_ = speed;
    else {
        // Speed 4 at 30 degrees gives an hspeed_ of about 3.46 and a vspeed_ of -2, that is, right
        // and up.
        const double r = direction_ * 3.14159265358979323846 / 180.0;
        hspeed_ = speed * std::cos(r);
        vspeed_ = -speed * std::sin(r);
    }
}

// Carries an instance that has wholly left one side to the opposite side. The shift is the room's
// size plus the box's, so it comes back in gradually: in a room 960 wide, a box 32 wide with its
// left edge at -34 moves by 992 to 958, with 2 px in sight.
void Instance::wrap(bool horizontal, bool vertical) {
    const Box b = box();
    if (b.empty()) return;
    const double w = b.right - b.left, h = b.bottom - b.top;
    const double rw = world_->room_width(), rh = world_->room_height();
    if (horizontal) {
        // One shift at most on this axis per call, so an instance several room widths away needs
        // several calls.
        if (b.right <= 0)
            x += rw + w;
        else if (b.left >= rw)
            x -= rw + w;
    }
    if (vertical) {
        if (b.bottom <= 0)
            y += rh + h;
        else if (b.top >= rh)
            y -= rh + h;
    }
}

// Restarts the animation at frame 0; take_sprite() alone leaves image_index_ as it was.
void Instance::set_sprite(SpriteId s) {
    take_sprite(s);
    image_index_ = 0;
}

// Stores the collision box relative to the origin, and the frame count, so that box() and frame()
// need no look-up in the definition. Setting sprite_ by another way would leave these copies
// behind.
void Instance::take_sprite(SpriteId s) {
    sprite_ = s;
    if (s == kNoSprite) {
        box_l_ = box_t_ = box_r_ = box_b_ = 0;
        frames_ = 0;
        return;
    }
    const SpriteDef& d = world_->def().sprites[static_cast<std::size_t>(s)];
    const BBox b = d.collision_box();
    // With a collision box starting at 4 and an origin at 16 the offset is -12, so an instance at
    // x = 100 has its left edge at 88.
    box_l_ = b.left - d.origin_x;
    box_t_ = b.top - d.origin_y;
    box_r_ = b.right - d.origin_x;
    box_b_ = b.bottom - d.origin_y;
    frames_ = d.frames;
}

int Instance::frame_count() const { return frames_; }

// Works for an index of any sign: with 4 frames, 5.5 shows frame 1, and -0.5 is floored to -1 and
// shows frame 3. The early return for no frames also keeps the remainder from dividing by zero.
int Instance::frame() const {
    const int n = frame_count();
    if (n <= 0) return 0;
    int f = static_cast<int>(std::floor(image_index_)) % n;
    return f < 0 ? f + n : f;
}

Instance::Box Instance::box() const {
    if (sprite_ == kNoSprite) return {0, 0, 0, 0};
    return {x + box_l_, y + box_t_, x + box_r_, y + box_b_};
}

// The comparisons are strict, so boxes that merely share an edge do not overlap: one ending at x =
// 10 and one starting at 10 are apart.
bool Instance::overlaps(const Instance& other) const {
    const Box a = box(), b = other.box();
    if (a.empty() || b.empty()) return false;
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

void Instance::draw_self() {
    if (sprite_ != kNoSprite) world_->draw_sprite(sprite_, frame(), x, y);
}

// ------------------------------------------------------------------ World

World::World(const GameDef& def, Services services)
    : def_(def), services_(services), by_object_(def.objects.size()), sounds_(def.sounds, def.steps_per_second) {
    // The definition is held by reference and read throughout, so it must outlive the world.
    frame_.width = def.room_width;
    frame_.height = def.room_height;
    // One flag per object lets draw_frame() test an instance by index rather than search the list.
    // Ids beyond the object table are ignored.
    lively_.assign(def.objects.size(), false);
    for (ObjectId o : def.lively)
        if (o < lively_.size()) lively_[o] = true;
}

World::~World() = default;

// Rounds to the nearest step: at 60 steps per second, 0.51 s is 30.6 and gives 31. A delay under
// half a step gives 0, and step_alarms() counts only values above 0.
int World::seconds(double s) const { return static_cast<int>(std::lround(s * def_.steps_per_second)); }

std::string_view World::room_name() const {
    return room_ == kNoRoom ? std::string_view{} : def_.rooms[static_cast<std::size_t>(room_)].name;
}

// Enters the room at once, not through pending_room_. The placed instances are born at step 0 and
// so take part from step 1. Later calls do nothing.
void World::start() {
    if (started_) return;
    started_ = true;
    change_room(def_.first_room, /*game_start=*/true);
    frame_stale_ = true;
}

// Before start() there is no room to draw from, so this returns the frame as the constructor left
// it, with just its size set. Repeated calls between steps return the same frame without drawing
// again.
const Frame& World::frame() {
    if (frame_stale_ && started_) {
        frame_stale_ = false;
        draw_frame();
    }
    return frame_;
}

int World::quiet_steps(int most) const {
    // After a step in which something happened (an alarm, a press, a move,
    // an instance leaving the room) the game's state may have changed after
    // the step events read it: the next step may show it.
    if (!started_ || ended_ || quit_ || stirred_ || pending_room_ != kNoRoom || back_queued_ || input_queued_ ||
        !touches_.empty())
        return 0;
    // Starts from the limit asked for, and each source of change below can only lower it. A
    // negative limit counts as 0.
    long long quiet = std::max(most, 0);
    // A handler may ask whether a sound plays: it stops at its end.
    if (const long long end = sounds_.next_end(now_); end >= 0) quiet = std::min(quiet, end - now_ - 1);
    for (const auto& p : all_) {
        const Instance* in = p.get();
        if (quiet <= 0) break;
        if (in->dead_ || !in->active_) continue;  // no events, and drawn as it stands if at all
        // A new instance has its first step yet to come.
        if (!in->steady() || in->speed_ != 0 || in->born_ == now_) return 0;
        // An alarm with 5 left fires in the fifth step from now, so 4 steps before it are quiet.
        if (in->any_alarm_)
            for (const int left : in->alarms_)
                if (left > 0) quiet = std::min<long long>(quiet, left - 1);  // fires in step now + left
        // The animation, added up step by step as step() does: the first step
        // that shows another frame is not quiet. (The end of a pass that
        // shows the same frame changes nothing in a steady instance.)
        if (in->image_speed_ > 0 && in->frames_ > 1) {
            const int n = in->frames_;
            // Example: 4 frames, index 0 and speed 0.25. The index reaches 0.75 after three steps
            // and still shows frame 0; the fourth makes it 1, so 3 steps are quiet. Adding
            // repeatedly, rather than dividing, gives the same rounding as step_animation().
            double index = in->image_index_;
            const int shown = in->frame();
            for (long long j = 1; j <= quiet; ++j) {
                index += in->image_speed_;
                if (index >= n) index = std::fmod(index, n);
                if (static_cast<int>(std::floor(index)) % n != shown) {
                    quiet = j - 1;
                    break;
                }
            }
        }
    }
    return static_cast<int>(std::max(quiet, 0LL));
}

void World::touch(double x, double y) {
    touches_.push_back({false, false, 0, x, y});
    input_queued_ = true;
}
// Remembers the serial rather than the pointer, since the target may be freed before the next
// step. Serials are not reused, so a press for an instance that is gone reaches nobody.
void World::press(Instance& target) {
    touches_.push_back({true, false, target.serial_, 0, 0});
    input_queued_ = true;
}
// Leaves input_queued_ alone: that flag marks the player's input, and step_presses() drops this
// press when it is set. The queued entry still keeps quiet_steps() at 0.
void World::press_for_game(Instance& target) { touches_.push_back({true, true, target.serial_, 0, 0}); }
void World::back() {
    back_queued_ = true;
    input_queued_ = true;
}

namespace {

// Leaves move untouched when the key is not a focus key, so the caller may read it only after
// true.
bool focus_move_of(Key k, FocusMove& move) {
    switch (k) {
        case Key::Tab: move = FocusMove::Next; return true;
        case Key::BackTab: move = FocusMove::Previous; return true;
        case Key::Up: move = FocusMove::Up; return true;
        case Key::Down: move = FocusMove::Down; return true;
        case Key::Left: move = FocusMove::Left; return true;
        case Key::Right: move = FocusMove::Right; return true;
        default: return false;
    }
}

bool can_focus(const Instance& in) { return in.active() && in.pressable && in.visible && !in.box().empty(); }

}  // namespace

std::vector<Instance*> World::focusable() const {
    std::vector<Instance*> out;
    for (const auto& in : all_)
        if (can_focus(*in)) out.push_back(in.get());
    return out;
}

// A focused instance that is hidden or inactive reads as null here, but focus_ keeps its serial,
// so the focus comes back with it once it can be pressed again.
Instance* World::focused() const {
    if (focus_ == 0) return nullptr;
    for (const auto& in : all_)
        if (in->serial_ == focus_) return can_focus(*in) ? in.get() : nullptr;
    return nullptr;
}

// The tests run in order of precedence: back keys, held keys, focus keys, then Space and Enter,
// then the room's own keys. The back keys come before the keys_held_ test so that they still work
// while keys are held.
void World::key(Key k) {
    input_queued_ = true;
    if (k == Key::Escape || k == Key::Backspace) {
        back();
        return;
    }
    if (room_ == kNoRoom || keys_held_) return;
    if (FocusMove move; focus_move_of(k, move)) {
        // Built anew for each key, because instances may have come, gone or changed since the last
        // one.
        const std::vector<Instance*> order = reading_order(focusable());
        Instance* last = nullptr;
        for (Instance* in : order)
            if (in->serial_ == group_focus_) last = in;
        Instance* to = move_focus(order, focused(), move, last);
        focus_ = to ? to->serial_ : 0;
        // Remembers the member only when its family has several focusable instances. With three
        // buttons of one family and a single one beside them, moving to the single one leaves
        // group_focus_ on the button last used, which move_focus() receives as last.
        if (to && std::count_if(order.begin(), order.end(),
                                [&](const Instance* in) { return in->family() == to->family(); }) > 1)
            group_focus_ = to->serial_;
        frame_stale_ = true;
        return;
    }
    // Without a focused instance these keys fall through to the room's bindings.
    if (k == Key::Space || k == Key::Enter)
        if (Instance* in = focused()) {
            press(*in);
            return;
        }
    for (const KeyPress& b : def_.rooms[static_cast<std::size_t>(room_)].keys)
        if (b.key == k)
            if (Instance* in = first_any(b.object)) press(*in);
}

void World::show_background(int number) { background_ = number; }

// Fills in the fields and enters the instance in all three lists before its creation event, so the
// handler can use its position and be found by count() or first(). The event may itself destroy
// the instance, so a caller that goes on to use the result should ask alive(). The object id must
// be valid.
Instance* World::create(ObjectId obj, double x, double y) {
    const ObjectDef& d = def_.objects[obj];
    std::unique_ptr<Instance> made = d.make(d.number);
    Instance* in = made.get();
    in->world_ = this;
    in->object_ = obj;
    in->depth_ = d.depth;
    // takes_part() wants born_ below now_, which keeps the instance out of the phases for the rest
    // of this step.
    in->born_ = now_;
    // Serials start at 1, which leaves 0 free to mean no focus, and they rise with creation, so
    // they also settle ties in the drawing order.
    in->serial_ = next_serial_++;
    in->take_sprite(d.sprite);
    in->x = x;
    in->y = y;
    all_.push_back(std::move(made));
    by_object_[obj].push_back(in);
    draw_order_.push_back(in);
    order_dirty_ = true;
    in->create();
    return in;
}

Instance* World::create_moving(ObjectId obj, double x, double y, double speed, double direction) {
    Instance* in = create(obj, x, y);
    if (in->alive()) in->set_motion(speed, direction);
    return in;
}

// Goes through for_each(), so inactive instances in the range survive.
void World::destroy_all(ObjectId first, ObjectId last) {
    for_each(first, last, [](Instance& in) { in.destroy(); });
}

// Both ends of the range count. A range that runs past the object table is cut off there, and one
// with first above last gives 0.
int World::count(ObjectId first, ObjectId last) const {
    int n = 0;
    for (ObjectId id = first; id <= last && id < by_object_.size(); ++id)
        for (const Instance* in : by_object_[id])
            if (in->active()) ++n;
    return n;
}

Instance* World::first(ObjectId obj) const {
    if (obj >= by_object_.size()) return nullptr;
    for (Instance* in : by_object_[obj])
        if (in->active()) return in;
    return nullptr;
}

Instance* World::first_any(ObjectId obj) const {
    if (obj >= by_object_.size()) return nullptr;
    for (Instance* in : by_object_[obj])
        if (in->alive()) return in;
    return nullptr;
}

// The kept instance is not touched, so it is not woken if it was inactive. Clearing resting_ also
// hides instances that an earlier rest_all_but() had left in sight.
void World::deactivate_all_but(const Instance* keep) {
    for (auto& in : all_)
        if (in.get() != keep && in->alive()) in->active_ = false, in->resting_ = false;
}

// Only instances active now are put to rest; those already inactive keep their state, so hidden
// ones do not reappear.
void World::rest_all_but(const Instance* keep) {
    for (auto& in : all_)
        if (in.get() != keep && in->alive() && in->active_) in->active_ = false, in->resting_ = true;
    frame_stale_ = true;
}

// Wakes resting and deactivated instances alike. Their alarms go on from the count at which they
// stopped.
void World::activate_all() {
    for (auto& in : all_)
        if (in->alive()) in->active_ = true, in->resting_ = false;
}

std::size_t World::instance_count() const {
    std::size_t n = 0;
    for (const auto& in : all_)
        if (in->alive()) ++n;
    return n;
}

void World::draw_sprite(SpriteId s, int frame, double x, double y) {
    DrawCmd c;
    c.kind = DrawCmd::Kind::Sprite;
    c.sprite = s;
    c.frame = frame;
    c.x = x;
    c.y = y;
    frame_.cmds.push_back(std::move(c));
}

void World::draw_rect(double x1, double y1, double x2, double y2, Color col) {
    DrawCmd c;
    c.kind = DrawCmd::Kind::Rect;
    c.x = x1, c.y = y1, c.x2 = x2, c.y2 = y2;
    c.color = col;
    frame_.cmds.push_back(std::move(c));
}

void World::draw_text(double x, double y, FontId font, Color col, Align a, std::string text) {
    DrawCmd c;
    c.kind = DrawCmd::Kind::Text;
    c.x = x, c.y = y;
    c.font = font;
    c.color = col;
    c.align = a;
    c.text = std::move(text);
    frame_.cmds.push_back(std::move(c));
}

void World::draw_rect_in_picture(double x1, double y1, double x2, double y2, Color c) {
    draw_rect(x1, y1, x2, y2, c);
    // Relies on draw_rect() having appended exactly one command.
    frame_.cmds.back().in_picture = true;
}

void World::draw_text_in_picture(double x, double y, FontId font, Color c, Align a, std::string text) {
    draw_text(x, y, font, c, a, std::move(text));
    frame_.cmds.back().in_picture = true;
}

// The clock is told the step number even when there is no sink, so playing() answers from steps
// alone and a silent run behaves like one with sound. Negative ids are ignored.
void World::play(SoundId s, bool loop) {
    if (s < 0) return;
    sounds_.play(s, loop, now_);
    if (services_.sink) services_.sink->play(s, loop);
}

void World::stop(SoundId s) {
    if (s < 0) return;
    sounds_.stop(s);
    if (services_.sink) services_.sink->stop(s);
}

bool World::playing(SoundId s) const { return s >= 0 && sounds_.playing(s, now_); }

void World::change_room(RoomId room, bool game_start) {
    // Discard the old room: its instances go without any further event, and
    // their alarms with them.
    all_.clear();
    // These lists point into all_, which has just been emptied, so they must be emptied before
    // anything reads them.
    for (auto& b : by_object_) b.clear();
    draw_order_.clear();
    touches_.clear();
    due_.clear();
    focus_ = 0;
    group_focus_ = 0;
    keys_held_ = false;
    // The step count starts at 0 and only rises, so -1 matches no step and the set is gathered
    // again at its next use. Its old pointers are not read before then.
    for (TargetSet& t : target_sets_) t.step = -1;
    any_dead_ = false;

    room_ = room;
    background_ = 1;
    const RoomDef& r = def_.rooms[static_cast<std::size_t>(room)];
    // The placed instances, in order, each with its creation event; then
    // those of them that still stand get the start events.
    std::vector<Instance*> placed;
    // Creation events may create further instances; those are not in placed and get no start
    // events.
    for (const Placement& p : r.placed) placed.push_back(create(p.object, p.x, p.y));
    // Every game-start event comes before the first room-start event. The active() tests skip
    // instances that an earlier handler destroyed or deactivated.
    if (game_start)
        for (Instance* in : placed)
            if (in->active()) in->game_start();
    for (Instance* in : placed)
        if (in->active()) in->room_start();
}

// Must not run inside a loop over instances, since it frees them and shifts the lists. The pointer
// lists are cleaned first because their test reads the instance, which the last line frees.
// Erasing keeps the order of the rest, so creation order holds and no new sort is needed.
void World::compact() {
    if (!any_dead_) return;
    any_dead_ = false;
    auto dead = [](const Instance* in) { return !in->alive(); };
    for (auto& b : by_object_) std::erase_if(b, dead);
    std::erase_if(draw_order_, dead);
    std::erase_if(all_, [](const std::unique_ptr<Instance>& in) { return !in->alive(); });
}

void World::sort_draw_order() {
    if (!order_dirty_) return;
    order_dirty_ = false;
    std::stable_sort(draw_order_.begin(), draw_order_.end(), [](const Instance* a, const Instance* b) {
        if (a->depth_ != b->depth_) return a->depth_ > b->depth_;
        return a->serial_ < b->serial_;
    });
}

// Gathers the boxes at the first request of a step and returns the same set for the rest of it;
// movement by a collision handler does not show in it until the next step. Adding a new range may
// move the sets in memory, so a returned reference holds only until the next call.
const World::TargetSet& World::target_set(ObjectId lo, ObjectId hi) {
    TargetSet* set = nullptr;
    for (TargetSet& t : target_sets_)
        if (t.lo == lo && t.hi == hi) set = &t;
    if (!set) set = &target_sets_.emplace_back(TargetSet{lo, hi, -1, {}, 0});
    if (set->step == now_) return *set;
    set->step = now_;
    set->targets.clear();
    set->tallest = 0;
    for (ObjectId id = lo; id <= hi && id < by_object_.size(); ++id) {
        for (Instance* in : by_object_[id]) {
            if (!takes_part(in)) continue;
            const Instance::Box b = in->box();
            if (b.empty()) continue;
            set->targets.push_back({b, in});
            // collide() needs the greatest height to know how far above a box it must begin
            // looking.
            set->tallest = std::max(set->tallest, b.bottom - b.top);
        }
    }
    // Insertion sort: boxes mostly arrive in order already, and it keeps
    // equal tops in instance order.
    auto& t = set->targets;
    for (std::size_t i = 1; i < t.size(); ++i)
        for (std::size_t j = i; j > 0 && t[j].box.top < t[j - 1].box.top; --j) std::swap(t[j], t[j - 1]);
    return *set;
}

void World::draw_frame() {
    frame_.clear();
    const RoomDef& room = def_.rooms[static_cast<std::size_t>(room_)];
    // Number 1 is index 0. Number 0 or below wraps to a huge unsigned index, which fails the range
    // test and gives no background, as does a number too high.
    const std::size_t bg = static_cast<std::size_t>(background_ - 1);
    frame_.background = bg < room.backgrounds.size() ? room.backgrounds[bg] : kNoSprite;
    sort_draw_order();
    for (std::size_t i = 0; i < draw_order_.size(); ++i) {
        Instance* in = draw_order_[i];
        // Tests active() rather than takes_part(), so an instance made in this very step is drawn
        // too.
        const bool shown = in->active() || (in->resting_ && in->alive());
        if (shown && in->visible && !(calm_ && lively_[in->object_])) in->draw();
    }
    // Comes after the instances so that its commands are last in the frame.
    draw_focus_ring();
    compact();
}

void World::draw_focus_ring() {
    const Instance* in = focused();
    if (!in) return;
    // A light gold band 2 to 5 px outside the box between two dark bands (0
    // to 2 px and 5 to 7 px out): whatever lies on either side of the ring,
    // light or dark, the band next to it or the gold stands off from it by at
    // least 3 to 1, and nothing inside the box is covered.
    const Instance::Box b = in->box();
    auto ring = [this](double l, double t, double r, double bo, double w, Color c) {
        // The top and bottom strips include the corners and the side strips fill the height
        // between them, so the four never overlap.
        draw_rect(l - w, t - w, r + w, t, c);
        draw_rect(l - w, bo, r + w, bo + w, c);
        draw_rect(l - w, t, l, bo, c);
        draw_rect(r, t, r + w, bo, c);
    };
    constexpr Color kDark{20, 16, 10, 255}, kLight{255, 214, 96, 255};
    ring(b.left - 5, b.top - 5, b.right + 5, b.bottom + 5, 2, kDark);
    ring(b.left - 2, b.top - 2, b.right + 2, b.bottom + 2, 3, kLight);
    ring(b.left, b.top, b.right, b.bottom, 2, kDark);
}

void World::step() {
    if (ended_ || !started_) return;
    // Advancing the count first lets instances born in the previous step take part in this one.
    ++now_;
    sounds_.prune(now_);
    // The queued flags are taken over and cleared before any handler runs, so input that a handler
    // queues belongs to the next step.
    back_now_ = back_queued_;
    back_queued_ = false;
    input_now_ = input_queued_;
    input_queued_ = false;
    stirred_ = false;

    // The phases below are written apart but compiled into this one
    // function (always inline), as the hot loop of a headless run.
    step_alarms();
    step_presses();
    step_events();
    step_motion();
    step_outside_room();
    step_collisions();
    step_animation();
    if (!step_room_and_quit()) return;

    // 9. Drawing, when the frame is asked for.
    compact();
    frame_stale_ = true;
}

// 1. Alarms: count down first, then fire, so that an alarm set by a handler
//    in this phase is not counted in this step.
[[gnu::always_inline]] inline void World::step_alarms() {
    due_.clear();
    for (std::size_t i = 0; i < all_.size(); ++i) {
        Instance* in = all_[i].get();
        if (!in->any_alarm_ || !takes_part(in)) continue;
        bool running = false;
        for (int a = 0; a < Instance::kAlarms; ++a) {
            int& left = in->alarms_[static_cast<std::size_t>(a)];
            if (left > 0 && --left == 0) {
                // Set to idle before the handlers run, so that a handler can start the same alarm
                // again without its new value being overwritten.
                left = -1;
                due_.push_back({in, a});
            }
            running |= left > 0;
        }
        // Lets later steps skip instances with no running alarm. It is written before the firing
        // loop, so an alarm started by a handler is not hidden by it.
        in->any_alarm_ = running;
    }
    // Asks takes_part() again because an earlier alarm may have destroyed or deactivated this
    // instance. Such an alarm is lost, as its count has already been reset.
    for (std::size_t i = 0; i < due_.size(); ++i)
        if (takes_part(due_[i].in)) due_[i].in->alarm(due_[i].alarm);
    stirred_ = stirred_ || !due_.empty();
}

// 2. Presses. Touches queued by handlers now wait for the next step.
[[gnu::always_inline]] inline void World::step_presses() {
    // Handlers append to touches_ while this list is walked, so the two must be separate vectors.
    touches_now_.swap(touches_);
    touches_.clear();
    const std::vector<Touch>& touches = touches_now_;
    stirred_ = stirred_ || !touches.empty();
    for (const Touch& t : touches) {
        if (t.by_game && input_now_) continue;  // the player's input comes first
        for (std::size_t i = 0; i < all_.size(); ++i) {
            Instance* in = all_[i].get();
            if (!takes_part(in) || !in->pressable) continue;
            if (t.aimed) {
                if (in->serial_ == t.serial) {
                    in->press();
                    break;
                }
                // Only the serial decides for an aimed press. If the target cannot take it now,
                // the loop runs out and the press is dropped, not kept for later.
                continue;
            }
            const Instance::Box b = in->box();
            // Left and top edges belong to the box, right and bottom do not, so a point on the
            // border of two adjoining boxes presses just one. Where boxes overlap, all of them are
            // pressed.
            if (!b.empty() && t.x >= b.left && t.x < b.right && t.y >= b.top && t.y < b.bottom) in->press();
        }
    }
}

// 3. Step events.
[[gnu::always_inline]] inline void World::step_events() {
    // Walks by index because a handler may create instances and make all_ reallocate, which would
    // break iterators. The new ones are reached by the loop but fail takes_part().
    for (std::size_t i = 0; i < all_.size(); ++i)
        if (Instance* in = all_[i].get(); takes_part(in)) in->step();
}

// 4. Motion.
[[gnu::always_inline]] inline void World::step_motion() {
    for (std::size_t i = 0; i < all_.size(); ++i) {
        Instance* in = all_[i].get();
        if (takes_part(in) && in->speed_ != 0) {
            in->x += in->hspeed_;
            in->y += in->vspeed_;
            stirred_ = true;
        }
    }
}

// 5. Outside the room.
[[gnu::always_inline]] inline void World::step_outside_room() {
    const double rw = def_.room_width, rh = def_.room_height;
    for (std::size_t i = 0; i < all_.size(); ++i) {
        Instance* in = all_[i].get();
        if (!takes_part(in) || in->sprite_ == kNoSprite) continue;
        const Instance::Box b = in->box();
        // A box that just touches the edge from outside already counts as outside, and the event
        // repeats in each step while it stays there.
        if (b.right <= 0 || b.left >= rw || b.bottom <= 0 || b.top >= rh) {
            in->outside_room();
            stirred_ = true;
        }
    }
}

// 6. Collisions. The boxes of the instances of each range of objects are
//    taken once, when a collider first asks for that range in this step.
//    A collider's events stop once one of them takes it out of the step.
[[gnu::always_inline]] inline void World::collide(Instance* in) {
    // Taken once per collider, so a handler that moves it does not change which pairs are tested
    // in this step.
    const Instance::Box a = in->box();
    if (a.empty()) return;
    for (const auto& [lo, hi] : in->collides_) {
        const TargetSet& set = target_set(lo, hi);
        // Only boxes whose top lies within reach of this box can overlap.
        const auto first = std::lower_bound(set.targets.begin(), set.targets.end(), a.top - set.tallest,
                                            [](const Target& t, double v) { return t.box.top < v; });
        // With a.top at 100 and the tallest target 40 high, the search starts at tops of 60: a box
        // starting higher ends above 100 and cannot overlap. The walk ends at the first top on or
        // below a.bottom, since the tops are sorted.
        for (auto it = first; it != set.targets.end() && it->box.top < a.bottom; ++it) {
            const Target& t = *it;
            const Instance::Box& b = t.box;
            // One branch per pair, almost always not taken.
            const bool overlap = (a.left < b.right) & (b.left < a.right) & (a.top < b.bottom) & (b.top < a.bottom);
            // The target is asked again for takes_part() because an earlier collision may have
            // removed it after the set was gathered.
            if (overlap && t.in != in && takes_part(t.in)) [[unlikely]] {
                in->collision(*t.in);
                if (!takes_part(in)) return;
            }
        }
    }
}

[[gnu::always_inline]] inline void World::step_collisions() {
    for (std::size_t i = 0; i < all_.size(); ++i) {
        Instance* in = all_[i].get();
        if (!in->collides_.empty() && takes_part(in)) collide(in);
    }
}

// 7. Animation.
[[gnu::always_inline]] inline void World::step_animation() {
    for (std::size_t i = 0; i < all_.size(); ++i) {
        Instance* in = all_[i].get();
        if (!takes_part(in) || in->image_speed_ <= 0) continue;
        const int n = in->frame_count();
        if (n <= 0) continue;
        // With 4 frames, index 3.75 and speed 0.5 the sum is 4.25, which wraps to 0.25 and gives
        // one end event. The remainder is kept so that the rate stays even. Wrapping comes before
        // the event, so the handler's own choice of sprite or index stands.
        in->image_index_ += in->image_speed_;
        if (in->image_index_ >= n) {
            in->image_index_ = std::fmod(in->image_index_, n);
            in->animation_end();
        }
    }
}

// 8. Room change, then quitting. False when the world has ended.
[[gnu::always_inline]] inline bool World::step_room_and_quit() {
    // A handler of the new room may ask for another room at once, and this loop follows it within
    // the same step. The bound of 16 stops rooms that keep sending to each other; a request still
    // pending then waits for the next step.
    for (int guard = 0; pending_room_ != kNoRoom && guard < 16; ++guard) {
        const RoomId r = pending_room_;
        // Cleared before the change, or a request made by the new room's handlers would be wiped.
        pending_room_ = kNoRoom;
        change_room(r, false);
    }
    // Tested after the room change, so a room asked for in the same step is still entered, with
    // its events, before the world ends.
    if (quit_) {
        ended_ = true;
        compact();
        return false;
    }
    return true;
}

}  // namespace rt
