// A photo of a window with the game's logo on it, to be kept, shared or sent.
#pragma once

#include "Classes/hall/PopUpForm.h"

namespace game {

class PhotoForm : public PopUpForm {
public:
    PhotoForm() : PopUpForm(WINDOW_ID_PHOTO, "Img_Capture") {}
    void onEnter() override;

    /// Writes the file, and then shares it, mails it or says that it is saved. One save at a time.
    void saveCapturePicture();

    /// Set it before `show`, which takes the photo.
    WINDOW_ID capturedWindowID = WINDOW_ID_NONE;

private:
    void createUI() override;
    void createButtons();
    void takePhoto();
    void finishSave();

    RenderTexture* captureTexture = nullptr;
    std::string savedPicturePath; ///< Of the save under way.
    bool isShare = false;
    bool isEmail = false;
};

} // namespace game
