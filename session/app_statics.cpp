/*
 * Puts the process-wide values back to those of a new process, group by group. The values repeat
 * the initialisers in the header, so a change to one has to be made in both places.
 */
#include "session/app_statics.h"

namespace app {

void ScreensControlStatics::reset_statics() {
    textureNum = 0;
    textureCat = 0;
    textureNumFromMyWorks = 0;
    nextImage = false;
    fromMyWorks = false;
    fromProgressDialog = false;
    continueProgress = false;
    loadingCopyInstance = -1;
}

void CommunicationStatics::reset_statics() {
    // The constant is 30, the same as the header's initialiser.
    numOfImages = KonstanteZaMenjanje::brojSlika;
    smallScreen = false;
    verScrollPoz = 0;
}

void DialogsControlStatics::reset_statics() {
    dialogActive = false;
}

void FixIphoneXCameraStatics::reset_statics() {
    pomerioKameru = false;
    width = 0;
    height = 0;
    procitao = false;
    najuziEkran = false;
}

void reset_all_statics() {
    ScreensControlStatics::reset_statics();
    CommunicationStatics::reset_statics();
    DialogsControlStatics::reset_statics();
    FixIphoneXCameraStatics::reset_statics();
}

} // namespace app
