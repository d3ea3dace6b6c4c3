#pragma once
// Waiting for what arrives later (a queued call, a timer, a worker's
// result) by its condition, never for a fixed time: the wait ends as soon
// as the condition holds, and a slow machine only waits longer.
#include <QElapsedTimer>
#include <QTest>

#include <functional>

namespace vlm::test {

// Runs events until done() holds or ms milliseconds have passed; whether it holds.
inline bool waitFor(const std::function<bool()>& done, int ms = 30000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) QTest::qWait(5);
    return done();
}

}  // namespace vlm::test
