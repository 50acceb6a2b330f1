/*
 * Holds the one callback that receives traced names, shared so that a running call keeps it alive.
 */
#include "game/frame/calltrace.h"

#include <memory>

namespace {

std::shared_ptr<CallTrace> g_trace;

}  // namespace

void SetCallTrace(CallTrace trace) {
  // An empty function is stored as null, which turns tracing off.
  g_trace = trace ? std::make_shared<CallTrace>(std::move(trace)) : nullptr;
}

bool CallTraceOn() { return g_trace != nullptr; }

void TraceCall(const char* name) {
  if (g_trace) TraceCall(String(name));
}

void TraceCall(const String& name) {
  if (!g_trace) return;
  std::shared_ptr<CallTrace> trace = g_trace;  // the trace may replace itself
  (*trace)(name);
}
