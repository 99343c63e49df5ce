// How long one frame takes with many moving, scheduled nodes (a busy level has a few hundred).

#include "engine/action/Actions.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/View.h"
#include "engine/scene/Node.h"

#include <benchmark/benchmark.h>

using namespace engine;

static void BM_FrameWithMovingNodes(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->reset();
    director->setOpenGLView(View::create("bench"));
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    for (int i = 0; i < state.range(0); ++i) {
        Node* node = Node::create();
        scene->addChild(node, i % 7);
        node->runAction(RepeatForever::create(Sequence::create(
            {MoveBy::create(0.6f, {64, 0}), DelayTime::create(0.1f), MoveBy::create(0.6f, {-64, 0})})));
        node->schedule([node](float) { node->setOpacity(node->getOpacity() == 255 ? 254 : 255); }, 0,
                       "blink");
    }
    for (auto _ : state)
        director->mainLoop();
    state.SetItemsProcessed(state.iterations() * state.range(0));
    director->reset();
}
BENCHMARK(BM_FrameWithMovingNodes)->Arg(100)->Arg(1000);

BENCHMARK_MAIN();
