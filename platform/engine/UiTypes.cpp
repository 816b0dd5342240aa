/*
 * Describes the interface components to a TypeRegistry, giving each type and field the name that
 * scene data uses and a pointer to the member behind it. Enumerations and the RectOffset record
 * come first, then the components whose fields have those types. Field pointers lead straight to
 * the members, so setters and their checks play no part here. The quoted names are independent of
 * the C++ ones, and renaming one changes what existing scene data has to say.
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

// Several names differ from their C++ types, such as ImageType for UiImageType. An enumerator
// added to one of these types needs an entry here as well before data can name it.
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
  // A plain value type with named fields, registered as a record because it is used inside a
  // component, as the padding of the layout groups below.
  registry.Record<RectOffset>("RectOffset")
      .Field("left", &RectOffset::left)
      .Field("right", &RectOffset::right)
      .Field("top", &RectOffset::top)
      .Field("bottom", &RectOffset::bottom);
}

}  // namespace

// UiImage and UiSlider declare this function a friend, which is what lets it take the addresses of
// their private members. Moving a registration into another function, including the helper above,
// would lose that access.
void RegisterUiTypes(TypeRegistry& registry) {
  RegisterUiEnums(registry);
  registry.Component<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin_)
      .Field("anchorMax", &RectTransform::anchorMax_)
      .Field("pivot", &RectTransform::pivot_)
      .Field("anchoredPosition", &RectTransform::anchoredPosition_)
      .Field("sizeDelta", &RectTransform::sizeDelta_);
  registry.Component<Canvas>("Canvas")
      .Field("scaleMode", &Canvas::scaleMode)
      .Field("scaleFactor", &Canvas::scaleFactor)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("sortingOrder", &Canvas::sortingOrder);
  // The colour and raycast fields live in the UiGraphic base and are listed again for each
  // concrete graphic. A new field in the base therefore has to be added here and under Text. The
  // fill amount is bound to the private member, past the clamp in SetFillAmount.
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
  registry.Component<UiButton>("Button")
      .Field("interactable", &UiButton::interactable_)
      .Field("targetGraphic", &UiButton::targetGraphic)
      .Field("normalColor", &UiButton::normalColor)
      .Field("pressedColor", &UiButton::pressedColor)
      .Field("disabledColor", &UiButton::disabledColor)
      .Field("tintTarget", &UiButton::tintTarget);
  // The value is bound to value_ and not to SetValue, so filling it raises no event and applies no
  // range. UiSlider::Awake does that later, when both bounds and the whole-number flag are known,
  // so the order of these fields does not matter to the result.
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
  // Both layout groups keep their settings in the LayoutGroup base, so one generic lambda lists
  // the fields for either. A setting added to the base needs one line here to reach both.
  const auto registerLayoutGroup = [&registry]<class Group>(std::string name) {
    registry.Component<Group>(std::move(name))
        .Field("padding", &LayoutGroup::padding_)
        .Field("spacing", &LayoutGroup::spacing_)
        .Field("childAlignment", &LayoutGroup::childAlignment_)
        .Field("childControlWidth", &LayoutGroup::childControlWidth_)
        .Field("childControlHeight", &LayoutGroup::childControlHeight_);
  };
  // Group appears in no parameter and cannot be deduced, so it is passed by naming the call
  // operator.
  registerLayoutGroup.template operator()<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  registerLayoutGroup.template operator()<VerticalLayoutGroup>("VerticalLayoutGroup");
}

}  // namespace rv
