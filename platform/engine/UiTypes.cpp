/*
 * Describes the interface types to a TypeRegistry by name, so that their fields can be filled from
 * data. RegisterUiTypes is the entry point: it registers the enumerations and the offset record
 * first, then each component with pointers to its members. Registered names often differ from the
 * C++ ones, such as "Image" for UiImage, and data has to use the registered ones.
 */
#include "platform/engine/UiTypes.h"

#include <string>
#include <utility>

#include "platform/engine/Canvas.h"
#include "platform/engine/HorizontalLayoutGroup.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiParticle.h"
#include "platform/engine/UiShadow.h"
#include "platform/engine/UiSlider.h"
#include "platform/engine/UiText.h"
#include "platform/engine/VerticalLayoutGroup.h"

namespace rv {
namespace {

// Each pair ties a name to the enumerator itself, so reordering the enumerators in C++ does not
// change what a name means. A new enumerator has no name here until it is added to its list.
void RegisterUiEnums(TypeRegistry& registry) {
  registry.Enum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                           {"UpperCenter", TextAnchor::UpperCenter},
                                           {"UpperRight", TextAnchor::UpperRight},
                                           {"MiddleLeft", TextAnchor::MiddleLeft},
                                           {"MiddleCenter", TextAnchor::MiddleCenter},
                                           {"MiddleRight", TextAnchor::MiddleRight},
                                           {"LowerLeft", TextAnchor::LowerLeft},
                                           {"LowerCenter", TextAnchor::LowerCenter},
                                           {"LowerRight", TextAnchor::LowerRight}});
  registry.Enum<CanvasScaleMode>("CanvasScaleMode",
                                 {{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
                                  {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}});
  registry.Enum<UiImageType>("ImageType", {{"Simple", UiImageType::Simple},
                                           {"Sliced", UiImageType::Sliced},
                                           {"Filled", UiImageType::Filled}});
  registry.Enum<UiFillMethod>("FillMethod", {{"Horizontal", UiFillMethod::Horizontal},
                                             {"Vertical", UiFillMethod::Vertical},
                                             {"Radial360", UiFillMethod::Radial360}});
  registry.Record<RectOffset>("RectOffset")
      .Field("left", &RectOffset::left)
      .Field("right", &RectOffset::right)
      .Field("top", &RectOffset::top)
      .Field("bottom", &RectOffset::bottom);
}

// The fields belong to the LayoutGroup base, so one template serves both directions. The axis is
// not among them: the vertical group, for one, fixes it in its constructor.
template <class Group>
void RegisterLayoutGroup(TypeRegistry& registry, std::string name) {
  registry.Component<Group>(std::move(name))
      .Field("padding", &LayoutGroup::padding)
      .Field("spacing", &LayoutGroup::spacing)
      .Field("childAlignment", &LayoutGroup::childAlignment)
      .Field("childControlWidth", &LayoutGroup::childControlWidth)
      .Field("childControlHeight", &LayoutGroup::childControlHeight);
}

}  // namespace

void RegisterUiTypes(TypeRegistry& registry) {
  // Comes first so that the enumerations are known before the components whose fields use them.
  RegisterUiEnums(registry);
  registry.Component<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta);
  registry.Component<Canvas>("Canvas")
      .Field("scaleMode", &Canvas::scaleMode)
      .Field("scaleFactor", &Canvas::scaleFactor)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("sortingOrder", &Canvas::sortingOrder);
  // The color and raycastTarget members come from UiGraphic and are listed again for Text; a
  // further base field has to be added to both. The tint is left out, as it is run-time state that
  // a button sets.
  registry.Component<UiImage>("Image")
      .Field("color", &UiGraphic::color)
      .Field("raycastTarget", &UiGraphic::raycastTarget)
      .Field("sprite", &UiImage::sprite)
      .Field("type", &UiImage::type)
      .Field("fillMethod", &UiImage::fillMethod)
      .Field("fillOrigin", &UiImage::fillOrigin)
      .Field("fillClockwise", &UiImage::fillClockwise)
      .Field("fillAmount", &UiImage::fillAmount_)
      .Field("preserveAspect", &UiImage::preserveAspect);
  registry.Component<UiText>("Text")
      .Field("color", &UiGraphic::color)
      .Field("raycastTarget", &UiGraphic::raycastTarget)
      .Field("text", &UiText::text)
      .Field("font", &UiText::font)
      .Field("fontSize", &UiText::fontSize)
      .Field("alignment", &UiText::alignment);
  // Writing interactable_ directly does not refresh the tint as SetInteractable would;
  // UiButton::OnEnable applies it. The onClick event is not a field here, so handlers are added
  // from code.
  registry.Component<UiButton>("Button")
      .Field("interactable", &UiButton::interactable_)
      .Field("targetGraphic", &UiButton::targetGraphic)
      .Field("normalColor", &UiButton::normalColor)
      .Field("pressedColor", &UiButton::pressedColor)
      .Field("disabledColor", &UiButton::disabledColor)
      .Field("tintTarget", &UiButton::tintTarget);
  // These writes skip the setters, so the limits may arrive in either order without moving the
  // value in between, and onValueChanged is not raised. UiSlider::Awake then brings the value into
  // the range, replaces NaN with the minimum and places the rectangles.
  registry.Component<UiSlider>("Slider")
      .Field("minValue", &UiSlider::minValue_)
      .Field("maxValue", &UiSlider::maxValue_)
      .Field("wholeNumbers", &UiSlider::wholeNumbers_)
      .Field("value", &UiSlider::value_)
      .Field("fillRect", &UiSlider::fillRect)
      .Field("handleRect", &UiSlider::handleRect)
      .Field("interactable", &UiSlider::interactable);
  registry.Component<UiShadow>("Shadow")
      .Field("effectColor", &UiShadow::effectColor)
      .Field("effectDistance", &UiShadow::effectDistance)
      .Field("useGraphicAlpha", &UiShadow::useGraphicAlpha);
  registry.Component<UiParticle>("UIParticle").Field("scale", &UiParticle::scale);
  RegisterLayoutGroup<HorizontalLayoutGroup>(registry, "HorizontalLayoutGroup");
  RegisterLayoutGroup<VerticalLayoutGroup>(registry, "VerticalLayoutGroup");
}

}  // namespace rv
