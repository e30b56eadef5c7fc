// A scene for scene-flow tests: it records its stage calls, draws and ticks into a log, and
// its tick can run a callback (a timer-driven scene request, say).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ZTScene.h"

class StageScene : public ZTScene {
public:
    static StageScene* named(const std::string& name, std::vector<std::string>& log)
    {
        StageScene* scene = ztCreate<StageScene>(&StageScene::init);
        scene->name = name;
        scene->log_ = &log;
        return scene;
    }

    void onEnter() override { record(".enter"); ZTScene::onEnter(); }
    void onEnterTransitionDidFinish() override { record(".didFinish"); ZTScene::onEnterTransitionDidFinish(); }
    void onExit() override { record(".exit"); ZTScene::onExit(); }
    void cleanup() override { record(".cleanup"); ZTScene::cleanup(); }
    void draw() override { record(".draw"); }
    void tick(float dt)
    {
        record(".tick");
        ticks.push_back(dt);
        // A copy runs, so the callback may clear or replace itself.
        if (auto call = onTick) call();
    }

    std::string name;
    std::vector<float> ticks;
    std::function<void()> onTick;

private:
    void record(const char* what) { log_->push_back(name + what); }
    std::vector<std::string>* log_ = nullptr;
};
