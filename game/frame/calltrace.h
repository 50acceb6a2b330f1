// The call trace the frame's layers, services and scenes report to, for tests.
#pragma once

#include <functional>

#include "platform/platform.h"

// While a trace is set, the frame's layers, services and scenes report each call
// by name, in call order. Costs one test when no trace is set.
using CallTrace = std::function<void(const String& name)>;
void SetCallTrace(CallTrace trace);
bool CallTraceOn();
void TraceCall(const char* name);
void TraceCall(const String& name);
