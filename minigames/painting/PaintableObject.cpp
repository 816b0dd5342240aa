/*
 * Ties a mesh's material to a paint mask of its own and stamps the brush into that mask. Awake
 * makes the textures and sets up the materials, OnEnable assigns the id that marks the object in
 * the capture, and Start clears the mask, which also gives it storage in the passes. Update then
 * paints while the pointer is held, and OnDestroy releases the storage.
 */
#include "minigames/painting/PaintableObject.h"

#include <algorithm>
#include <memory>

#include "minigames/painting/PaintTextures.h"
#include "minigames/painting/PaintingLooks.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/World.h"

namespace minigames {

std::vector<PaintableObject*> PaintableObject::objects;

void PaintableObject::Awake() {
  renderer_ = gameObject().GetComponent<rv::MeshRenderer>();
  if (renderer_ == nullptr || !config) {
    rv::Console::Error("PaintableObject needs a MeshRenderer on its object and a config",
                       &gameObject());
    // A null renderer_ makes ready() false, which turns Clear, Paint and OnDestroy into no-ops.
    renderer_ = nullptr;
    return;
  }
  rv::Material& material = renderer_->material();
  material.SetShader(useNormalMap ? config->standardShaderNormals : config->standardShader);
  // A resolution of zero or less becomes 1, so the mask has at least one texel.
  const int side = std::max(paintTextureResolution, 1);
  paintMask_ = std::make_shared<rv::Texture>(gameObject().name() + " paintMask", side, side);
  if (debugImage) debugImage->sprite = paintMask_->name;
  reveal_ = PaintTextures::Make(revealTexture, side);
  if (!reveal_) {
    rv::Console::Error("PaintableObject: no reveal texture named '" + revealTexture + "'",
                       &gameObject());
    // The empty texture keeps reveal_ non-null for the material; painting goes on, since ready()
    // does not look at reveal_.
    reveal_ = std::make_shared<rv::Texture>(revealTexture, 0, 0);
  }
  material.SetTexture(kRevealTextureProperty, reveal_);
  material.SetTexture(kMaskTextureProperty, paintMask_);
  if (useNormalMap)
    material.SetTexture("_RevealNormalTex", std::make_shared<rv::Texture>(revealNormalMap, 0, 0));
  rv::Material& uvPass = config->UvPassMaterial();
  // Copied once here, so this object does not pass on later changes to the configuration's brush
  // settings.
  uvPass.SetFloat("_BrushResolution", static_cast<float>(config->brushResolution));
  uvPass.SetFloat("_Tolerance", config->brushPadding);
}

int PaintableObject::FreeId() {
  // With 5 and 15 held by enabled objects, the next one gets 10.
  for (int id = 5;; id += 5) {
    const bool taken = std::any_of(objects.begin(), objects.end(),
                                   [id](const PaintableObject* o) { return o->id_ == id; });
    if (!taken) return id;
  }
}

void PaintableObject::OnEnable() {
  // The id is chosen before the object joins the list; otherwise its own id from an earlier enable
  // would count as taken.
  id_ = FreeId();
  objects.push_back(this);
  rv::Console::Info(gameObject().name() + " ID = " + std::to_string(id_), &gameObject());
  if (renderer_ != nullptr) renderer_->material().SetFloat("_ObjectID", static_cast<float>(id_));
}

void PaintableObject::OnDisable() { std::erase(objects, this); }

void PaintableObject::Start() { Clear(); }

void PaintableObject::Clear() {
  if (ready()) config->Passes().Clear(*paintMask_);
}

void PaintableObject::Update() {
  if (rv::Input::Of(world()).pointerHeld()) Paint();
}

void PaintableObject::Paint() {
  if (!ready()) return;
  rv::Material& uvPass = config->UvPassMaterial();
  // The material belongs to the configuration, which several objects can share, so the id must be
  // written before each stamp or another object's paint could land in this mask.
  uvPass.SetFloat("_ObjectID", static_cast<float>(id_));
  config->Passes().Stamp(*paintMask_, uvPass);
  onPainted.Raise();
}

void PaintableObject::OnDestroy() {
  if (ready()) config->Passes().Release(*paintMask_);
}

}  // namespace minigames
