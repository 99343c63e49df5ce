// Tearing a scene down: removing a layer that holds many nodes, each with an action and a timer,
// as when a screen is replaced.

#include "bench/support/BenchLevels.h"
#include "engine/action/Actions.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/View.h"
#include "engine/scene/Node.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

void BM_SceneTeardown(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->reset();
    director->setOpenGLView(View::create("bench"));
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->mainLoop();
    for (auto _ : state) {
        state.PauseTiming();
        Layer* layer = Layer::create();
        layer->retain();
        scene->addChild(layer);
        for (int i = 0; i < state.range(0); ++i) {
            Node* node = Node::create();
            layer->addChild(node, i % 5);
            node->runAction(RepeatForever::create(MoveBy::create(1.0f, {1, 0})));
            node->schedule([](float) {}, 0.5f, "tick");
        }
        director->mainLoop(); // everything is running and the pool is empty
        state.ResumeTiming();
        bench::startCounting();
        layer->removeFromParent();
        layer->release();
        bench::stopCounting();
    }
    state.SetComplexityN(state.range(0));
    director->reset();
}

} // namespace

BENCHMARK(BM_SceneTeardown)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity()
    ->Apply(bench::fixedIterations);

BENCHMARK_MAIN();
