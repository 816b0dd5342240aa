#pragma once

#include "framework/logging/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"

namespace Halvora::CrossPromo {

// Finds or creates the persistent scene object the plug-in reports to by name, puts the
// receiver component on it and points the receiver at the controller. Without a world nothing
// can be reached by name: a warning, and an empty handle.
template <class Communication, class Controller>
rv::Ref<rv::GameObject> AttachNamedReceiver(const char* objectName, Controller* controller) {
  rv::World* world = rv::World::Current();
  if (world == nullptr) {
    HLOG_WARNING(std::string("[CP] No world for the receiver object ") + objectName +
                 "; its reports are lost.");
    return nullptr;
  }
  rv::GameObject* receiver = world->Find(objectName);
  if (receiver == nullptr) {
    receiver = &world->CreateGameObject(objectName);
    world->DontDestroyOnLoad(*receiver);
  }
  auto* communication = receiver->GetComponent<Communication>();
  if (communication == nullptr) communication = &receiver->AddComponent<Communication>();
  communication->SetController(controller);
  return receiver;
}

// Detaches the receiver from its controller and removes its object.
template <class Communication>
void DetachNamedReceiver(rv::Ref<rv::GameObject>& receiver) {
  if (rv::GameObject* object = receiver.get()) {
    if (auto* communication = object->GetComponent<Communication>())
      communication->SetController(nullptr);
    object->world().Destroy(*object);
  }
  receiver = nullptr;
}

}  // namespace Halvora::CrossPromo
