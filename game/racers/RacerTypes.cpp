/*
 * Binds text names to component types, records, enumerators and member pointers, so that scene
 * data can refer to them. RegisterRacerTypes() is the entry point and hands the same registry to
 * one helper per family of types. Inside the helpers, enumerations and records are registered
 * ahead of the component that comes last. Members that only matter at run time, such as
 * BaseCharacter::isMoving, get no entry. The functions keep no state of their own; their whole
 * result is in the registry.
 */
#include "game/racers/RacerTypes.h"

#include "game/racers/AICharacter.h"
#include "game/racers/AnimCallbacks.h"
#include "game/racers/AutomaticAnimation.h"
#include "game/racers/BaseCharacter.h"
#include "game/racers/CasualCharacter.h"
#include "game/racers/PlayerCharacter.h"
#include "platform/engine/TypeRegistry.h"

namespace game {

namespace {

// The racer template's fields, shared by both racer kinds.
template <class T>
void RegisterRacer(rv::TypeRegistry& registry, const char* name) {
  // The member pointers belong to BaseCharacter, so one chain serves both racer kinds and a field
  // added here reaches both. T only selects the component type being registered.
  registry.Component<T>(name)
      .Field("gravity", &BaseCharacter::gravity)
      .Field("isAI", &BaseCharacter::isAI)
      .Field("characterSwapParticles", &BaseCharacter::characterSwapParticles)
      .Field("laserSparkObject", &BaseCharacter::laserSparkObject)
      .Field("useGravity", &BaseCharacter::useGravity)
      .Field("shrinkSize", &BaseCharacter::shrinkSize);
}

// Goes from the inside out: the three records first, then the component that holds them in its
// lists and in `style`.
void RegisterCasualCharacter(rv::TypeRegistry& registry) {
  using C = CasualCharacter;
  // AutoFill() writes the same pairs, taking the name from the child object, so lists filled by
  // hand and lists filled from the nodes are matched alike.
  registry.Record<C::BodyPart>("BodyPart")
      .Field("name", &C::BodyPart::name)
      .Field("part", &C::BodyPart::part);
  // Each string selects from the list of its own kind: with `hair` set to "bob", RefreshStyle()
  // shows the hair entries named "bob" and hides the other hair entries. It does not touch the
  // hats.
  registry.Record<C::Style>("Style")
      .Field("hair", &C::Style::hair)
      .Field("hat", &C::Style::hat)
      .Field("shirt", &C::Style::shirt)
      .Field("pants", &C::Style::pants)
      .Field("shoes", &C::Style::shoes)
      .Field("outfit", &C::Style::outfit);
  // `name` is the id that SetExpresion() looks for. A random reaction only changes the face if an
  // entry carries the drawn name, such as "cry1" or "laugh2".
  registry.Record<C::Expression>("Expression")
      .Field("name", &C::Expression::name)
      .Field("texture", &C::Expression::texture);
  // `anim` is left out because Awake() assigns it, and the three reaction name lists because they
  // are const and filled by the constructor. Both the nodes and the part lists are listed:
  // AutoFill() rebuilds the lists from the nodes, while RefreshStyle() reads only the lists.
  registry.Component<C>("CasualCharacter")
      .Field("hairAuto", &C::hairAuto)
      .Field("hatsAuto", &C::hatsAuto)
      .Field("shirtsAuto", &C::shirtsAuto)
      .Field("pantsAuto", &C::pantsAuto)
      .Field("shoesAuto", &C::shoesAuto)
      .Field("outfitsAuto", &C::outfitsAuto)
      .Field("hair", &C::hair)
      .Field("hats", &C::hats)
      .Field("shirts", &C::shirts)
      .Field("pants", &C::pants)
      .Field("shoes", &C::shoes)
      .Field("outfits", &C::outfits)
      .Field("style", &C::style)
      .Field("expressions", &C::expressions)
      .Field("expressionPlate", &C::expressionPlate)
      .Field("tears", &C::tears);
}

void RegisterAutomaticAnimation(rv::TypeRegistry& registry) {
  using A = AutomaticAnimation;
  // Each row pairs a text name with its enumerator, so a new enumerator has no text name until it
  // gets a row here.
  registry.Enum<A::LayerType>("LayerType",
                              {{"BOOL_TOGGLE_DEFAULT_HIDE", A::LayerType::BOOL_TOGGLE_DEFAULT_HIDE},
                               {"BOOL_TOGGLE_DEFAULT_SHOW", A::LayerType::BOOL_TOGGLE_DEFAULT_SHOW},
                               {"IDLE_ANIMATION", A::LayerType::IDLE_ANIMATION},
                               {"RESERVED", A::LayerType::RESERVED}});
  registry.Enum<A::AnimType>("AnimType", {{"SCALE", A::AnimType::SCALE},
                                          {"SLIDE", A::AnimType::SLIDE},
                                          {"ROT_SCALE", A::AnimType::ROT_SCALE},
                                          {"ROTATE", A::AnimType::ROTATE}});
  registry.Enum<A::EventType>("EventType", {{"SHOW", A::EventType::SHOW},
                                            {"HIDE", A::EventType::HIDE},
                                            {"IDLE_STATIC", A::EventType::IDLE_STATIC},
                                            {"IDLE_ANIMATED", A::EventType::IDLE_ANIMATED}});
  registry.Record<A::Element>("Element")
      .Field("element", &A::Element::element)
      .Field("animType", &A::Element::animType)
      .Field("delay", &A::Element::delay)
      .Field("foldedOut", &A::Element::foldedOut);
  registry.Record<A::LayerSettings>("LayerSettings")
      .Field("defaultShowDelay", &A::LayerSettings::defaultShowDelay)
      .Field("defaultHideDelay", &A::LayerSettings::defaultHideDelay)
      .Field("defaultShowDuration", &A::LayerSettings::defaultShowDuration)
      .Field("defaultHideDuration", &A::LayerSettings::defaultHideDuration)
      .Field("defaultRotationAmount", &A::LayerSettings::defaultRotationAmount)
      .Field("defaultOverscaleAmount", &A::LayerSettings::defaultOverscaleAmount);
  // Comes after Element and LayerSettings, so the records for its parts are already registered at
  // this point.
  registry.Record<A::Layer>("Layer")
      .Field("name", &A::Layer::name)
      .Field("layerType", &A::Layer::layerType)
      .Field("parameterName", &A::Layer::parameterName)
      .Field("elements", &A::Layer::elements)
      .Field("settings", &A::Layer::settings)
      .Field("foldedOut", &A::Layer::foldedOut);
  registry.Component<A>("AutomaticAnimation")
      .Field("animator", &A::animator)
      .Field("baseLayer", &A::baseLayer)
      .Field("layers", &A::layers)
      .Field("showBaseLayer", &A::showBaseLayer)
      .Field("showCustomLayers", &A::showCustomLayers);
}

}  // namespace

void RegisterRacerTypes(rv::TypeRegistry& registry) {
  // Both calls register the same six fields and differ only in component type and text name.
  RegisterRacer<PlayerCharacter>(registry, "PlayerCharacter");
  RegisterRacer<AICharacter>(registry, "AICharacter");
  registry.Component<AnimCallbacks>("AnimCallbacks")
      .Field("referenceObject", &AnimCallbacks::referenceObject);
  RegisterCasualCharacter(registry);
  RegisterAutomaticAnimation(registry);
}

}  // namespace game
