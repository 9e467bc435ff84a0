#pragma once

#include "frmSimulator.h"

#include <QToolButton>

// A simulation some steps below the surface and paused: what the simulator can save.
inline void descendAndPause(frmSimulator& simulator, int steps = 8) {
    simulator.Toolbar1_ButtonClick(QStringLiteral("play"));
    simulator.btnStepDown->click();
    for (int i = 0; i < steps; ++i)
        simulator.Timer1_Timer();
    simulator.Toolbar1_ButtonClick(QStringLiteral("pause"));
}
