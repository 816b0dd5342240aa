// Frame overhead of the engine core and the cost of building objects from templates.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/AllocationCounter.h"
#include "platform/engine/Template.h"
#include "platform/engine/World.h"

namespace {

class Trivial : public rv::Component {
 public:
  // Asks the base class for the update phase only.
  Trivial() : rv::Component(rv::kUpdate) {}
  void Update() override { ++ticks; }
  int ticks = 0;
  // Update never reads speed or count; they are there for the template benchmark to fill from
  // JSON.
  float speed = 1.0f;
  int count = 0;
};

// One trivial Update on each of `objects` objects; reports ns per component and allocations per
// steady-state frame.
void BM_FrameOverhead(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  rv::World world;
  for (int i = 0; i < objects; ++i) world.CreateGameObject("o").AddComponent<Trivial>();
  for (int i = 0; i < 3; ++i) world.Tick(1.0 / 60.0);  // start pass and first-frame work
  const std::size_t before = bench::AllocationCount();
  std::int64_t frames = 0;
  for (auto _ : state) {
    world.Tick(1.0 / 60.0);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
  state.counters["ns_per_component"] =
      benchmark::Counter(static_cast<double>(frames) * objects,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOverhead)->Arg(10000);

struct IPoked {
  virtual ~IPoked() = default;
  virtual void Poke() = 0;
};
template <int N>
class Plain : public rv::Component {};
class Poked final : public rv::Component, public IPoked {
 public:
  void Poke() override { ++pokes; }
  int pokes = 0;
};

// GetComponent on an object with 5 components: the last one by its class, the last one by an
// interface it implements (not its first base), and a class the object does not have.
template <class Query>
void BM_GetComponent(benchmark::State& state) {
  rv::World world;
  rv::GameObject& object = world.CreateGameObject("five");
  object.AddComponent<Plain<1>>();
  object.AddComponent<Plain<2>>();
  object.AddComponent<Plain<3>>();
  object.AddComponent<Plain<4>>();
  object.AddComponent<Poked>();
  for (auto _ : state) {
    benchmark::DoNotOptimize(&object);
    benchmark::DoNotOptimize(object.GetComponent<Query>());
  }
}
BENCHMARK_TEMPLATE(BM_GetComponent, Poked)->Name("BM_GetComponent/last_by_class");
BENCHMARK_TEMPLATE(BM_GetComponent, IPoked)->Name("BM_GetComponent/last_by_interface");
BENCHMARK_TEMPLATE(BM_GetComponent, Plain<9>)->Name("BM_GetComponent/missing");

std::string FiftyObjectTemplate() {
  // A root with 7 children of 7 children each: 50 objects, 3 components each.
  const std::string components =
      R"("components": [{"type": "Trivial", "fields": {"speed": 2}}, {"type": "Trivial",
          "fields": {"count": 3}}, {"type": "Trivial"}])";
  std::string leaf = "{\"name\": \"leaf\", " + components + "}";
  std::string leaves;
  // Six leaves under each of seven mids give 1 + 7 + 42 = 50 objects, and so 150 components.
  for (int i = 0; i < 6; ++i) leaves += (i ? ", " : "") + leaf;
  std::string mid = "{\"name\": \"mid\", " + components + ", \"children\": [" + leaves + "]}";
  std::string mids;
  for (int i = 0; i < 7; ++i) mids += (i ? ", " : "") + mid;
  return "{\"object\": {\"name\": \"root\", " + components + ", \"children\": [" + mids + "]}}";
}

void BM_Instantiate50Objects(benchmark::State& state) {
  rv::TypeRegistry registry;
  registry.Component<Trivial>("Trivial")
      .Field("speed", &Trivial::speed)
      .Field("count", &Trivial::count);
  rv::ContentLibrary library(".", registry);
  auto tpl = library.Parse(FiftyObjectTemplate(), "bench.json");
  if (!tpl.ok()) {
    state.SkipWithError(tpl.error.c_str());
    return;
  }
  rv::World world;
  std::size_t allocations = 0;
  for (auto _ : state) {
    const std::size_t before = bench::AllocationCount();
    rv::GameObject& root = rv::Instantiate(world, *tpl.value);
    allocations += bench::AllocationCount() - before;
    benchmark::DoNotOptimize(&root);
    state.PauseTiming();
    world.DestroyImmediate(root);
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(tpl.value->nodes().size());
  state.counters["allocs_per_instantiate"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Instantiate50Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
