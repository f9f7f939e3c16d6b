/*
 * Each pass of the benchmark loop gets its own engine, with the clock stopped around setup and
 * teardown.
 */
#include "FreshEngine.h"

#include <memory>

#include "platform/core/Engine.h"
#include "state/SharedRunValues.h"

namespace offroad::bench {

void eachFreshEngine(benchmark::State& state, const std::function<void(Engine&)>& prepare,
                     const std::function<void(Engine&)>& timed) {
  for (auto _ : state) {
    state.PauseTiming();
    resetRunValues();
    auto engine = std::make_unique<Engine>();
    prepare(*engine);
    state.ResumeTiming();
    timed(*engine);
    state.PauseTiming();
    engine->scenes().unloadActive();
    engine.reset();
    // The clock has to be running here, since the library stops it itself when the loop ends.
    state.ResumeTiming();
  }
}

}  // namespace offroad::bench
