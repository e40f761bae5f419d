/*
 * Builds an AnimatorController from a JSON document and adds it to the asset database if no
 * section reported an error. Sections load in order of dependence: states refer to clips by name,
 * and transitions refer to states and parameters, so each name is turned into an index while its
 * target list is already filled. Loading goes on after a mistake, so one run can report many, and
 * each is located by the scopes open at that moment. The runtime relies on the checks made here
 * and uses the stored indices without testing them again.
 */
#include "engine/anim/animator_loader.h"

#include <algorithm>
#include <memory>
#include <sstream>

#include "engine/anim/animatable_field.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/json_object_reader.h"
#include "engine/assets/asset_database.h"

namespace sky {
namespace {
using nlohmann::json;

constexpr const char* kAnyState = "any";

// Stream formatting keeps messages short: 0.5 prints as "0.5", where std::to_string would give
// "0.500000".
std::string Number(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// Used for the "known:" part of messages, hence a word for the empty list.
std::string NameList(const std::vector<std::string>& names) {
  std::string out;
  for (auto& n : names) out += (out.empty() ? "" : ", ") + n;
  return out.empty() ? "none" : out;
}

// Appends the valid parameters in authored order; their positions are the indices that conditions
// store.
void LoadParameters(const json& list, AnimatorController& c, LoadContext& ctx) {
  if (!list.is_array()) {
    ctx.Error("expected a list of parameters, got " + DescribeJson(list));
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    LoadContext::Scope s(ctx, i);
    JsonObjectReader r(list[i], ctx, "a parameter", {"name", "type", "default"});
    AnimatorParameter p;
    std::string type;
    if (!r.Read("name", p.name, true) || !r.Read("type", type, true)) continue;
    // The first declaration stays, so conditions naming it still resolve and cause no further
    // errors.
    if (c.FindParameter(p.name) >= 0) {
      LoadContext::Scope s2(ctx, "name");
      ctx.Error("parameter \"" + p.name + "\" is declared twice");
      continue;
    }
    if (type == "trigger") {
      p.type = AnimatorParameterType::Trigger;
      // The error is enough to keep the controller from being registered, so the parameter can
      // still be added for later sections to find.
      if (r.Find("default")) {
        LoadContext::Scope s2(ctx, "default");
        ctx.Error("a trigger has no default value");
      }
    } else if (type == "bool") {
      p.type = AnimatorParameterType::Bool;
      r.Read("default", p.defaultBool);
    } else if (type == "float") {
      p.type = AnimatorParameterType::Float;
      r.Read("default", p.defaultFloat);
    } else {
      LoadContext::Scope s2(ctx, "type");
      ctx.Error("expected one of trigger, bool, float, got " + DescribeJson(list[i]["type"]));
      continue;
    }
    // Must match what Animator::StringToHash gives for the same name, since the setters search by
    // this value.
    p.hash = AnimatorParameterHash(p.name);
    c.parameters.push_back(std::move(p));
  }
}

// "localPosition" ... or "Type.field"; the field is checked now when its type is known.
bool LoadTrackProperty(AnimationTrack& t, LoadContext& ctx, int& channelCount) {
  // Transform properties have x, y and z; a "w" curve on localRotation is refused by the caller.
  channelCount = 3;
  if (t.property == "localPosition") t.kind = TrackProperty::LocalPosition;
  else if (t.property == "localScale") t.kind = TrackProperty::LocalScale;
  else if (t.property == "localRotation") t.kind = TrackProperty::LocalRotation;
  else {
    const size_t dot = t.property.find('.');
    // Both sides of the dot must be present. "CanvasGroup.alpha" splits at index 11 into
    // "CanvasGroup" and "alpha"; ".alpha" and "CanvasGroup." are refused.
    if (dot == std::string::npos || dot == 0 || dot + 1 == t.property.size()) {
      ctx.Error("unknown property \"" + t.property +
                "\" (expected localPosition, localScale, localRotation or ComponentType.field)");
      return false;
    }
    t.kind = TrackProperty::ComponentField;
    t.componentType = t.property.substr(0, dot);
    t.fieldName = t.property.substr(dot + 1);
    channelCount = 4;  // unknown until the type is registered
    const TypeInfo* type = TypeRegistry::Global().Find(t.componentType);
    // A type that is not registered at this point is accepted, with up to four channels, and its
    // field goes unchecked here.
    if (!type) return true;
    if (!type->isComponent) {
      ctx.Error("\"" + t.componentType + "\" is not a component type");
      return false;
    }
    const FieldInfo* f = type->FindField(t.fieldName);
    if (!f) {
      ctx.Error(t.componentType + " has no field \"" + t.fieldName + "\"");
      return false;
    }
    // Narrows the channels to those the field has, so a float field takes "value" but not "y".
    channelCount = AnimatableChannelCount(*f);
    if (channelCount == 0) {
      ctx.Error(t.componentType + "." + t.fieldName + " is " + f->ops->describe() +
                ", which cannot be animated (expected a number, a vector or a colour)");
      return false;
    }
  }
  return true;
}

// Adds the track to the clip only when each of its channels loaded. A missing path stays empty,
// which means the animator's own object.
void LoadTrack(const json& j, AnimationClip& clip, LoadContext& ctx) {
  JsonObjectReader r(j, ctx, "a track", {"path", "property", "curves"});
  AnimationTrack t;
  r.Read("path", t.path);
  if (!r.Read("property", t.property, true)) return;
  int channelCount = 0;
  {
    LoadContext::Scope s(ctx, "property");
    if (!LoadTrackProperty(t, ctx, channelCount)) return;
  }
  const json* curves = r.Find("curves");
  if (!curves) {
    ctx.Error("missing \"curves\" (an object of curves by channel)");
    return;
  }
  LoadContext::Scope s(ctx, "curves");
  // An empty object is refused because the track would animate nothing.
  if (!curves->is_object() || curves->empty()) {
    ctx.Error("expected an object of curves by channel (\"x\", \"y\", \"z\", \"w\", \"r\" .. \"a\" or \"value\"), got " +
              DescribeJson(*curves));
    return;
  }
  bool ok = true;
  for (auto it = curves->begin(); it != curves->end(); ++it) {
    LoadContext::Scope s2(ctx, it.key());
    // Channel names are aliases: "x", "r" and "value" all mean channel 0.
    const int channel = TrackChannelIndex(it.key());
    if (channel < 0 || channel >= channelCount) {
      ctx.Error("\"" + it.key() + "\" is not a channel of " + t.property);
      ok = false;
      continue;
    }
    // Possible with different keys, such as "x" together with "r", which share channel 0.
    if (t.animated[size_t(channel)]) {
      ctx.Error("channel \"" + it.key() + "\" is given twice");
      ok = false;
      continue;
    }
    // The curve loader reports through the context, so a changed error count is how its failure is
    // noticed. The loop goes on, to report the other channels as well.
    const int before = ctx.errorCount();
    FieldTraits<AnimationCurve>::Load(t.curves[size_t(channel)], it.value(), ctx);
    if (ctx.errorCount() != before) ok = false;
    t.animated[size_t(channel)] = true;
  }
  if (ok) clip.tracks.push_back(std::move(t));
}

// Needs the clip's length to be read already, as the time is checked against it. Both ends are
// allowed: 0 fires on the state's first step and the length itself when the clip reaches its end.
void LoadEvent(const json& j, AnimationClip& clip, LoadContext& ctx) {
  JsonObjectReader r(j, ctx, "an event", {"time", "method", "arg"});
  AnimationEvent e;
  if (!r.Read("time", e.time, true) || !r.Read("method", e.method, true)) return;
  if (e.time < 0 || e.time > clip.length) {
    LoadContext::Scope s(ctx, "time");
    ctx.Error("event time " + Number(e.time) + " is outside the clip (0 to " + Number(clip.length) + ")");
    return;
  }
  if (const json* arg = r.Find("arg")) {
    // Integers are tested first because is_number is true for them too: 3 is passed as an int, 3.0
    // as a float. Booleans, null, lists and objects are refused.
    if (arg->is_number_integer()) e.arg = arg->get<int>();
    else if (arg->is_number()) e.arg = arg->get<float>();
    else if (arg->is_string()) e.arg = arg->get<std::string>();
    else {
      LoadContext::Scope s(ctx, "arg");
      ctx.Error("expected a number or a string, got " + DescribeJson(*arg));
      return;
    }
  }
  clip.events.push_back(std::move(e));
}

// The member key is the clip's name. Tracks and events are read after the length, which LoadEvent
// depends on.
void LoadClips(const json& clips, AnimatorController& c, LoadContext& ctx) {
  if (!clips.is_object()) {
    ctx.Error("expected an object of clips by name, got " + DescribeJson(clips));
    return;
  }
  for (auto it = clips.begin(); it != clips.end(); ++it) {
    LoadContext::Scope s(ctx, it.key());
    JsonObjectReader r(it.value(), ctx, "a clip", {"length", "loop", "tracks", "events"});
    if (!r.isObject()) continue;
    AnimationClip clip;
    clip.name = it.key();
    // Playback divides by the length, so zero must not get through. The clip is still added, which
    // spares the states that use it an "unknown clip" error.
    if (r.Read("length", clip.length, true) && !(clip.length > 0)) {
      LoadContext::Scope s2(ctx, "length");
      ctx.Error("a clip's length must be above 0");
    }
    r.Read("loop", clip.loop);
    // Runs load on each entry of an optional list, with the list's key and the entry's index in
    // scope for messages. A missing list is fine.
    auto eachItem = [&](const char* key, auto&& load) {
      const json* list = r.Find(key);
      if (!list) return;
      LoadContext::Scope s2(ctx, key);
      if (!list->is_array()) {
        ctx.Error("expected a list, got " + DescribeJson(*list));
        return;
      }
      for (size_t i = 0; i < list->size(); ++i) {
        LoadContext::Scope s3(ctx, i);
        load((*list)[i]);
      }
    };
    eachItem("tracks", [&](const json& t) { LoadTrack(t, clip, ctx); });
    eachItem("events", [&](const json& e) { LoadEvent(e, clip, ctx); });
    // Playback calls events in list order, so they must be sorted by time. The stable sort keeps
    // events at the same time in authored order.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    c.clips.push_back(std::move(clip));
  }
}

// Runs after the clips, since a state stores its clip as an index. The order of the list matters:
// the first state is the default when none is named.
void LoadStates(const json& list, AnimatorController& c, LoadContext& ctx) {
  if (!list.is_array()) {
    ctx.Error("expected a list of states, got " + DescribeJson(list));
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    LoadContext::Scope s(ctx, i);
    JsonObjectReader r(list[i], ctx, "a state", {"name", "clip", "speed", "loop"});
    AnimatorState state;
    if (!r.Read("name", state.name, true)) continue;
    // Transitions use "any" as a source, so a state of that name could not be addressed.
    if (state.name == kAnyState || c.FindState(state.name) >= 0) {
      LoadContext::Scope s2(ctx, "name");
      ctx.Error(state.name == kAnyState ? "\"any\" names every state in transitions; pick another name"
                                        : "state \"" + state.name + "\" is declared twice");
      continue;
    }
    std::string clipName;
    if (r.Read("clip", clipName)) {
      state.clip = c.FindClip(clipName);
      if (state.clip < 0) {
        std::vector<std::string> names;
        for (auto& clip : c.clips) names.push_back(clip.name);
        LoadContext::Scope s2(ctx, "clip");
        ctx.Error("unknown clip \"" + clipName + "\" (known: " + NameList(names) + ")");
      } else {
        // The clip's setting is the state's default. The state's own "loop", read further down,
        // overrides it, so two states can play one clip differently.
        state.loop = c.clips[size_t(state.clip)].loop;
      }
    }
    // The search for due events expects time to move forward. Zero is allowed and holds the state
    // at its start.
    if (r.Read("speed", state.speed) && state.speed < 0) {
      LoadContext::Scope s2(ctx, "speed");
      ctx.Error("a state's speed cannot be negative");
    }
    r.Read("loop", state.loop);
    c.states.push_back(std::move(state));
  }
}

// Gives -1 after reporting an unknown name; callers must not keep that value as a usable index.
int StateIndex(const AnimatorController& c, const std::string& name, LoadContext& ctx) {
  const int index = c.FindState(name);
  if (index < 0) {
    std::vector<std::string> names;
    for (auto& s : c.states) names.push_back(s.name);
    ctx.Error("unknown state \"" + name + "\" (known: " + NameList(names) + ")");
  }
  return index;
}

// Fills out and gives true only for a test that fits the parameter's type. The keys allowed depend
// on that type, so the parameter is resolved first.
bool LoadCondition(const json& j, const AnimatorController& c, AnimatorCondition& out, LoadContext& ctx) {
  JsonObjectReader r(j, ctx, "a condition", {"parameter", "equals", "greater", "less"});
  std::string name;
  if (!r.Read("parameter", name, true)) return false;
  out.parameter = c.FindParameter(name);
  if (out.parameter < 0) {
    std::vector<std::string> names;
    for (auto& p : c.parameters) names.push_back(p.name);
    LoadContext::Scope s(ctx, "parameter");
    ctx.Error("unknown parameter \"" + name + "\" (known: " + NameList(names) + ")");
    return false;
  }
  const AnimatorParameter& p = c.parameters[size_t(out.parameter)];
  // Reports a key that makes no sense for this parameter type and gives true if it was present.
  auto refuse = [&](const char* key) {
    if (!r.Find(key)) return false;
    LoadContext::Scope s(ctx, key);
    ctx.Error(std::string("\"") + key + "\" does not apply to the " + AnimatorParameterTypeName(p.type) +
              " \"" + p.name + "\"");
    return true;
  };
  switch (p.type) {
    case AnimatorParameterType::Trigger:
      out.mode = AnimatorCondition::Mode::If;
      // The single | evaluates each call, so every misplaced key gets its own message; || would
      // stop at the first.
      return !(refuse("equals") | refuse("greater") | refuse("less"));
    case AnimatorParameterType::Bool: {
      if (refuse("greater") | refuse("less")) return false;
      // A condition that names just the bool tests for true; "equals": false turns it into IfNot.
      bool equals = true;
      if (r.Find("equals") && !r.Read("equals", equals)) return false;
      out.mode = equals ? AnimatorCondition::Mode::If : AnimatorCondition::Mode::IfNot;
      return true;
    }
    case AnimatorParameterType::Float: {
      if (refuse("equals")) return false;
      const bool greater = r.Find("greater") != nullptr, less = r.Find("less") != nullptr;
      // Equal flags mean that both keys or neither were given. A range takes two conditions on the
      // same parameter.
      if (greater == less) {
        ctx.Error("a condition on the float \"" + p.name + "\" needs one of \"greater\" or \"less\"");
        return false;
      }
      out.mode = greater ? AnimatorCondition::Mode::Greater : AnimatorCondition::Mode::Less;
      return r.Read(greater ? "greater" : "less", out.threshold);
    }
  }
  return false;
}

// Needs the states and parameters to be complete. The authored order is kept, because at run time
// the first transition that holds wins.
void LoadTransitions(const json& list, AnimatorController& c, LoadContext& ctx) {
  if (!list.is_array()) {
    ctx.Error("expected a list of transitions, got " + DescribeJson(list));
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    LoadContext::Scope s(ctx, i);
    JsonObjectReader r(list[i], ctx, "a transition",
                       {"from", "to", "conditions", "duration", "hasExitTime", "exitTime", "canTransitionToSelf"});
    if (!r.isObject()) continue;
    AnimatorTransition t;
    // Collects failures instead of leaving early, so that one pass reports the mistakes in every
    // key of the transition.
    bool ok = true;
    std::string from, to;
    // For "any" the index keeps its initial value, kAnyState. The branch below catches a source
    // that could not be read and left the name empty.
    if (r.Read("from", from, true) && from != kAnyState) {
      LoadContext::Scope s2(ctx, "from");
      t.from = StateIndex(c, from, ctx);
      ok &= t.from >= 0;
    } else if (from.empty()) {
      ok = false;
    }
    if (r.Read("to", to, true)) {
      LoadContext::Scope s2(ctx, "to");
      t.to = StateIndex(c, to, ctx);
      // Tested apart from the source, since a target has to be a real state; "any" is reported as
      // unknown here.
      ok &= t.to >= 0;
    } else {
      ok = false;
    }
    if (const json* conditions = r.Find("conditions")) {
      LoadContext::Scope s2(ctx, "conditions");
      if (!conditions->is_array()) {
        ctx.Error("expected a list of conditions, got " + DescribeJson(*conditions));
        ok = false;
      } else {
        for (size_t k = 0; k < conditions->size(); ++k) {
          LoadContext::Scope s3(ctx, k);
          AnimatorCondition cond;
          if (LoadCondition((*conditions)[k], c, cond, ctx)) t.conditions.push_back(cond);
          else ok = false;
        }
      }
    }
    // Zero is valid and means an immediate switch.
    if (r.Read("duration", t.duration) && t.duration < 0) {
      LoadContext::Scope s2(ctx, "duration");
      ctx.Error("a transition's duration cannot be negative");
      ok = false;
    }
    r.Read("hasExitTime", t.hasExitTime);
    r.Read("exitTime", t.exitTime);
    r.Read("canTransitionToSelf", t.canTransitionToSelf);
    // Without either, the transition would fire again on every frame.
    if (ok && t.conditions.empty() && !t.hasExitTime) {
      ctx.Error("a transition needs at least one condition or \"hasExitTime\": true");
      ok = false;
    }
    if (ok) c.transitions.push_back(std::move(t));
  }
}

}  // namespace

// All or nothing: the controller is built on the side and handed to the database at the end. A
// document that is not an object ends here.
void AnimatorLoader::Load(AssetDatabase& db, const std::string& id, const json& doc, LoadContext& ctx) {
  JsonObjectReader r(doc, ctx, "an animator", {"parameters", "clips", "states", "defaultState", "transitions"});
  if (!r.isObject()) return;
  // Compared at the end, because the sections return nothing and report through the context.
  const int before = ctx.errorCount();
  auto controller = std::make_shared<AnimatorController>();
  controller->id = id;
  // Loads one section if the document has it, with its key in scope. An absent section leaves its
  // list empty.
  auto section = [&](const char* key, void (*load)(const json&, AnimatorController&, LoadContext&)) {
    if (const json* j = r.Find(key)) {
      LoadContext::Scope s(ctx, key);
      load(*j, *controller, ctx);
    }
  };
  section("parameters", &LoadParameters);
  section("clips", &LoadClips);
  section("states", &LoadStates);
  std::string defaultState;
  if (r.Read("defaultState", defaultState)) {
    LoadContext::Scope s(ctx, "defaultState");
    // An unknown name gives -1 and an error; the max keeps the index from going negative. Without
    // the key the index stays 0, the first state.
    controller->defaultState = std::max(0, StateIndex(*controller, defaultState, ctx));
  }
  // Comes last because it refers to both states and parameters.
  section("transitions", &LoadTransitions);
  // A partly loaded controller could hold wrong indices, so it is dropped here and the database is
  // left unchanged.
  if (ctx.errorCount() != before) return;
  db.AddResource(id, typeid(AnimatorController), controller);
}

}  // namespace sky
