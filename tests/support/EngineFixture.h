#pragma once

#include "engine/platform/DrawList.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/View.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

// A running 960 x 540 scene with frames counted from 1 after the fixture starts.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto* director = engine::Director::getInstance();
        director->reset();
        engine::View* view = engine::View::create("test", {960, 540});
        view->setDesignResolutionSize(960, 540, engine::ResolutionPolicy::ExactFit);
        director->setOpenGLView(view);
        scene = engine::Scene::create();
        director->runWithScene(scene);
        director->mainLoop(); // the scene starts running
        startFrame = director->getTotalFrames();
    }
    void TearDown() override { engine::Director::getInstance()->reset(); }

    engine::Node* addRunningNode() {
        engine::Node* node = engine::Node::create();
        scene->addChild(node);
        return node;
    }
    void runFrames(int n) {
        for (int i = 0; i < n; ++i)
            engine::Director::getInstance()->mainLoop();
    }
    // What a node and its children draw, at full opacity, in design space.
    static engine::DrawList drawnBy(engine::Node* node) {
        engine::DrawList list;
        node->visit(list, engine::AffineTransform::identity(), 255);
        return list;
    }
    // Frames run since the fixture started: 1 during the first frame.
    int frame() const {
        return static_cast<int>(engine::Director::getInstance()->getTotalFrames() - startFrame);
    }

    engine::Scene* scene = nullptr;
    std::uint64_t startFrame = 0;
};
