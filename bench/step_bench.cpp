// One step of a room with 150 instances, 30 of which collide with 80 others,
// headless.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "runtime/headless/headless_platform.hpp"
#include "runtime/memory_storage.hpp"
#include "runtime/world.hpp"

namespace {

// The values follow the order of the rows in objects below, and Count sizes that array.
enum : rt::ObjectId { Cell, Seeker, Idle, Count };

class CellObj final : public rt::Instance {};
class SeekerObj final : public rt::Instance {
public:
    void create() override { collide_with(Cell); }
    void collision(rt::Instance&) override { ++hits; }
    long hits = 0;
};
class IdleObj final : public rt::Instance {
public:
    // Adding zero leaves the instance where its own motion put it.
    void step() override { x += 0; }
};

template <class T>
std::unique_ptr<rt::Instance> make(int) {
    return std::make_unique<T>();
}

void BM_StepOf150Instances(benchmark::State& state) {
    const rt::SpriteDef sprites[] = {{"s", 4, 60, 45}};
    const std::array<rt::ObjectDef, Count> objects{{
        {"Cell", Cell, 0, 1, 0, make<CellObj>},
        {"Seeker", Seeker, 0, 0, 0, make<SeekerObj>},
        {"Idle", Idle, 0, 2, 0, make<IdleObj>},
    }};
    const std::vector<rt::RoomDef> rooms{{"Room", {}, {}}};
    rt::GameDef def;
    def.objects = objects;
    def.rooms = rooms;
    def.sprites = sprites;
    rt::MemoryStorage storage;
    rt::HeadlessPlatform platform{0, true};
    rt::World e(def, rt::Services{storage, platform, nullptr});
    e.start();
    // Ten columns 65 apart and eight rows 50 apart: k = 79 lands at 875, 450. The 60 by 45 sprites
    // leave gaps of 5.
    for (int k = 0; k < 80; ++k) e.create(Cell, 290 + 65 * (k % 10), 100 + 50 * (k / 10));
    // Shifted 7 to the right of the first three rows of cells, so a seeker at 297 spans to 357,
    // over the cell at 290 and into the one at 355.
    for (int k = 0; k < 30; ++k) e.create(Seeker, 297 + 65 * (k % 10), 100 + 50 * (k / 10))->set_animation(0.5);
    // The last argument cycles through 0, 90, 180 and 270, ten instances each.
    for (int k = 0; k < 40; ++k) e.create_moving(Idle, 10 * k, 300, 1, 90 * (k % 4));
    // One step runs before the loop, so first-step work stays out of the timing.
    e.step();
    for (auto _ : state) e.step();
    state.counters["instances"] = static_cast<double>(e.instance_count());
}
BENCHMARK(BM_StepOf150Instances);

}  // namespace
