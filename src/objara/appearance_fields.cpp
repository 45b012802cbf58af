/*
 * Keeps the Appearance group's type, subtype and picture fields consistent after an edit. A type
 * change refills the subtype list, then the pictures; a subtype change refills only the pictures.
 * A typed picture name found in the catalog selects its type and subtype through those same two
 * handlers.
 */
#include "objara/appearance_fields.h"

namespace objara {

void AppearanceTypeChanged(AppearanceFields& fields, const CodeLists& lists,
                           const PictureCatalog& catalog, const InternalErrorSink& reportError) {
  UpdateSubtypeList(fields.type, fields.subtype, lists, reportError);
  UpdatePictureList(fields.picture, catalog, fields.type.text, fields.subtype.text);
}

void AppearanceSubtypeChanged(AppearanceFields& fields, const PictureCatalog& catalog) {
  UpdatePictureList(fields.picture, catalog, fields.type.text, fields.subtype.text);
}

void PictureNameChanged(AppearanceFields& fields, const CodeLists& lists,
                        const PictureCatalog& catalog, const InternalErrorSink& reportError) {
  PictureListState& state = fields.picture;
  // Text changes that arrive while mode is kRefilling are ignored, as is a name equal to the last
  // filter's.
  if (state.mode == PictureListState::kRefilling) return;
  if (state.picture.text == state.lastFilter.name) return;
  // kFollowingName holds while the handlers below run; mode returns to kIdle whether or not the
  // name was found.
  state.mode = PictureListState::kFollowingName;
  TMyPic search{state.picture.text, kAnyNumber, kAnyNumber};
  if (catalog.FindPicture(search, 0) >= 0) {
    SelectByNumber(fields.type, search.type);
    AppearanceTypeChanged(fields, lists, catalog, reportError);
    SelectByNumber(fields.subtype, search.subtype);
    AppearanceSubtypeChanged(fields, catalog);
    state.lastFilter = search;
  }
  state.mode = PictureListState::kIdle;
}

void FillTypeCombos(bool alphabetical, ComboState& propertiesType, ComboState& appearanceType,
                    const CodeLists& lists) {
  // reselect keeps each combo's typed number selected in the new order.
  const CodeList* list = lists.Find(alphabetical ? "ListTypesA" : "ListTypes");
  if (!list) return;
  FillComboFromList(propertiesType, *list, true);
  FillComboFromList(appearanceType, *list, true);
}

}  // namespace objara
