// Spawning from a template: 1,000 copies of a 20-object tree with 30 components through the
// template, against cloning a live copy of the same tree; prints the time ratio. The copies
// are destroyed between rounds, outside the timing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/Ratios.h"
#include "platform/assets/SceneFile.h"
#include "platform/scene/Clone.h"
#include "platform/scene/SceneTypes.h"
#include "platform/scene/testing.h"

namespace templatebench {

using namespace engine;

// A piece of a spawned enemy: tuning values and handles into its own tree.
class Piece : public Behaviour {
    ENGINE_TYPE(Piece, Behaviour, "Bench.Piece");

public:
    float health = 100;
    float speed = 3;
    int32_t team = 0;
    Ref<Transform> anchor;
    Ref<Piece> link;
    int created = 0;

protected:
    void OnCreate() override { ++created; }
};

class Marker : public Component {
    ENGINE_TYPE(Marker, Component, "Bench.Marker");

public:
    Vec3 offset{0, 0, 0};
    Ref<SceneObject> target;
};

ENGINE_DESCRIBE(Piece) {
    ENGINE_FIELD(health);
    ENGINE_FIELD(speed);
    ENGINE_FIELD(team);
    ENGINE_FIELD(anchor);
    ENGINE_FIELD(link);
}
ENGINE_DESCRIBE(Marker) {
    ENGINE_FIELD(offset);
    ENGINE_FIELD(target);
}

}  // namespace templatebench

namespace {

using namespace engine;

constexpr int kObjects = 20;
constexpr int kComponents = 30;
constexpr int kCopies = 1000;

// A root, three limbs and sixteen leaves (5, 5 and 6 per limb). Every object has a piece
// linked to its parent's; the root and each limb's first three leaves have a marker too: 30
// components in all.
std::string TreeText() {
    std::string text = R"({"objects":[)";
    auto add = [&](int id, int parent, const std::string& extra) {
        if (id > 1) text += ",";
        const int link = parent ? parent * 100 : id * 100;
        text += R"({"id":)" + std::to_string(id) + R"(,"name":"Piece )" + std::to_string(id) + R"(","parent":)" +
                std::to_string(parent) + R"(,"transform":{"p":[0,)" + std::to_string(id % 3) +
                R"(,1]},"components":[{"id":)" + std::to_string(id * 100) +
                R"(,"type":"Bench.Piece","fields":{"health":)" + std::to_string(50 + id) +
                R"(,"team":1,"anchor":{"$ref":)" + std::to_string(parent ? parent : id) + R"(},"link":{"$ref":)" +
                std::to_string(link) + "}}}" + extra + "]}";
    };
    const std::string marker = R"(,{"type":"Bench.Marker","fields":{"offset":[0,1,0],"target":{"$ref":1}}})";
    add(1, 0, marker);
    int id = 2;
    const int leaves[] = {5, 5, 6};
    for (int limb = 0; limb < 3; ++limb) {
        const int limbId = id++;
        add(limbId, 1, "");
        for (int i = 0; i < leaves[limb]; ++i) add(id++, limbId, i < 3 ? marker : "");
    }
    return text + "]}";
}

struct Spawning {
    testing::Harness harness;
    Template spawner{SceneFile::Parse(TreeText(), "bench.template")};
    Ref<SceneObject> live;
    std::vector<Ref<SceneObject>> made;

    Spawning() {
        live = spawner.Instantiate({0, 0, -50}, Quat::Identity());
        made.reserve(kCopies);
        // One round first, so that neither side pays for growing the heap.
        for (int i = 0; i < kCopies; ++i) made.emplace_back(&Clone(*live));
        DestroyCopies();
    }

    void DestroyCopies() {
        for (const Ref<SceneObject>& r : made) DestroyNow(Ref<Object>(r));
        made.clear();
    }
};

Spawning& TheWorld() {
    static Spawning* world = new Spawning();
    return *world;
}

bool Checked(const SceneObject& root) {
    size_t objects = 0, components = 0;
    struct Count {
        static void Run(const SceneObject& o, size_t& objects, size_t& components) {
            ++objects;
            components += o.ComponentCount() - 1;
            for (Transform* c : o.GetTransform().Children()) Run(c->Owner(), objects, components);
        }
    };
    Count::Run(root, objects, components);
    return objects == kObjects && components == kComponents;
}

void TemplateInstantiate(benchmark::State& state) {
    Spawning& w = TheWorld();
    if (!w.live || !Checked(*w.live)) return state.SkipWithError("the template does not build its tree");
    for (auto _ : state) {
        for (int i = 0; i < kCopies; ++i)
            w.made.push_back(w.spawner.Instantiate({static_cast<float>(i), 0, 0}, Quat::Identity()));
        benchmark::ClobberMemory();
        state.PauseTiming();
        w.DestroyCopies();
        state.ResumeTiming();
    }
}

void LiveClone(benchmark::State& state) {
    Spawning& w = TheWorld();
    if (!w.live || !Checked(*w.live)) return state.SkipWithError("the template does not build its tree");
    for (auto _ : state) {
        for (int i = 0; i < kCopies; ++i)
            w.made.emplace_back(&Clone(*w.live, {static_cast<float>(i), 0, 0}, Quat::Identity()));
        benchmark::ClobberMemory();
        state.PauseTiming();
        w.DestroyCopies();
        state.ResumeTiming();
    }
}

// Repetitions (--benchmark_repetitions) of the two run in random interleaved order (unless
// the command line says otherwise), so that both meet the same state of the machine; the
// ratio uses the best time of each, which is the least disturbed by other work on it.
BENCHMARK(TemplateInstantiate)->Unit(benchmark::kMillisecond);
BENCHMARK(LiveClone)->Unit(benchmark::kMillisecond);

}  // namespace

void bench::PrintRatios(const Times& times) {
    const auto r = BestRatio(times, "TemplateInstantiate", "LiveClone");
    if (!r) return;
    std::printf("\nratio template instantiate / live clone, %d copies of %d objects with %d components "
                "(target <= 1.2): %.2f\n",
                kCopies, kObjects, kComponents, *r);
}

// Its own main: the repetitions run in random interleaved order unless told otherwise.
int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    return bench::RunAndPrintRatios(static_cast<int>(args.size()), args.data());
}
