// The Appearance group's type, subtype and picture fields, which follow one another: a type
// brings its subtype list, type and subtype bring their pictures, and a typed known picture
// name brings its type and subtype.
#pragma once

#include "objara/code_lists.h"
#include "objara/picture_catalog.h"

namespace objara {

struct AppearanceFields {
  ComboState type;
  ComboState subtype;
  PictureListState picture;
};

// The type field changed: its subtype list, then the pictures.
void AppearanceTypeChanged(AppearanceFields& fields, const CodeLists& lists,
                           const PictureCatalog& catalog, const InternalErrorSink& reportError);
// The subtype field changed: the pictures.
void AppearanceSubtypeChanged(AppearanceFields& fields, const PictureCatalog& catalog);
// The user changed the Picture text: a known name selects its type and subtype.
void PictureNameChanged(AppearanceFields& fields, const CodeLists& lists,
                        const PictureCatalog& catalog, const InternalErrorSink& reportError);

// "Types in alphabetical order" clicked: both type fields refilled, their numbers kept.
void FillTypeCombos(bool alphabetical, ComboState& propertiesType, ComboState& appearanceType,
                    const CodeLists& lists);

}  // namespace objara
