/*
 * Turns a controller description into a shared, read-only one. Parameters are made unique first,
 * then states, and only then are transitions checked against the two sets of names those steps
 * leave behind. Mistakes are logged and repaired, so the result is never null.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"

namespace eng {

AnimatorControllerRef MakeController(AnimatorController c) {
  std::set<std::string> names;
  std::erase_if(c.parameters, [&](const AnimatorParameter& p) {
    // The insert fails for a name already in the set, so of two parameters called "run" the first
    // stays.
    if (names.insert(p.name).second) return false;
    Debug::LogError(LogText("Animator controller: parameter \"", p.name, "\" is defined twice; the second is dropped"));
    return true;
  });
  std::set<std::string> parameters = std::move(names);

  std::set<std::string> states;
  std::erase_if(c.states, [&](const AnimatorState& s) {
    if (states.insert(s.name).second) return false;
    Debug::LogError(LogText("Animator controller: state \"", s.name, "\" is defined twice; the second is dropped"));
    return true;
  });
  for (auto& s : c.states) s.clip = PrepareClip(std::move(s.clip));

  std::erase_if(c.transitions, [&](const AnimatorTransition& t) {
    std::string why;
    // "*" passes as a source without being a state; as a target it needs a state of that name.
    if (t.from != AnimatorController::kAnyState && !states.count(t.from)) why = LogText("unknown state \"", t.from, "\"");
    else if (!states.count(t.to)) why = LogText("unknown state \"", t.to, "\"");
    // Only the first fault found is reported for a transition.
    for (auto& cond : t.conditions)
      if (why.empty() && !parameters.count(cond.parameter)) why = LogText("unknown parameter \"", cond.parameter, "\"");
    if (why.empty()) return false;
    Debug::LogError(LogText("Animator controller: the transition \"", t.from, "\" -> \"", t.to, "\" names an ", why,
                            "; it is dropped"));
    return true;
  });

  // From here the default names an entry of the list whenever the list has one.
  if (c.states.empty()) {
    if (!c.defaultState.empty()) Debug::LogError("Animator controller: no states; the animator will not animate");
    c.defaultState.clear();
  } else if (c.defaultState.empty()) {
    c.defaultState = c.states.front().name;
  } else if (!states.count(c.defaultState)) {
    Debug::LogError(LogText("Animator controller: default state \"", c.defaultState, "\" does not exist; starting in \"",
                            c.states.front().name, "\""));
    c.defaultState = c.states.front().name;
  }
  return std::make_shared<const AnimatorController>(std::move(c));
}

}  // namespace eng
