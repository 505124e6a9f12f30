#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"

// A fresh runtime per test, ticked at a fixed frame time.
class RuntimeTest : public ::testing::Test {
protected:
    // Declared before the runtime: its teardown still writes here.
    std::vector<std::string> j;
    engine::Runtime rt;
    static constexpr double kDt = 1.0 / 60.0;
    void Frames(int n, double dt = kDt) {
        for (int i = 0; i < n; ++i) rt.Tick(dt);
    }
};

// Writes every callback it receives into a shared journal as "<tag>.<Callback>".
class Recorder : public engine::Component {
public:
    Recorder(std::vector<std::string>* journal, std::string tag) : log(journal), name(std::move(tag)) {}
    void Awake() override { log->push_back(name + ".Awake"); }
    void OnEnable() override { log->push_back(name + ".OnEnable"); }
    void Start() override { log->push_back(name + ".Start"); }
    void Update() override {
        if (logUpdates) log->push_back(name + ".Update");
    }
    void OnDisable() override { log->push_back(name + ".OnDisable"); }
    void OnDestroy() override { log->push_back(name + ".OnDestroy"); }
    void OnApplicationPause(bool paused) override { log->push_back(name + (paused ? ".Pause" : ".Unpause")); }
    void OnApplicationQuit() override { log->push_back(name + ".Quit"); }

    std::vector<std::string>* log;
    std::string name;
    bool logUpdates = false;
};
