/*
 * Paints a window and the logo into a texture while the dialog is built, and writes that texture
 * to a file when a button is tapped. The save buttons share one path: they set the flags,
 * saveCapturePicture claims a file path, and finishSave reads the flags to share, mail or merely
 * confirm.
 */
#include "Classes/hall/PhotoForm.h"

#include "Classes/ui/AlertDialog.h"

namespace game {
namespace {

constexpr int kFrameZ = 2;

} // namespace

void PhotoForm::onEnter() {
    Form::onEnter();
    delayExecute(this, 0.5f, [] { ZanSDK::getInstance()->hideNativeAd(); });
}

void PhotoForm::createUI() {
    Node* holder = loadDialog("ui/UI_Capture.csb");
    widget("ImgFrame")->setZOrder(kFrameZ);
    createButtons();

    takePhoto();
    const Size room = holder->contentSize(), photo = captureTexture->contentSize();
    captureTexture->setPosition(room.center());
    // Each axis has its own scale, so the photo fills the holder exactly: 960 by 640 in a holder
    // of 480 by 300 gets 0.5 and about 0.47.
    captureTexture->setScale({room.width / photo.width, room.height / photo.height});
    holder->addChild(captureTexture);
    popUp();
    ZanSDK::getInstance()->hideNativeAd();
}

void PhotoForm::createButtons() {
    onRelease(widget("Btn_Close"), [this] {
        playSound(SOUND_BUTTON_CLICK);
        closeForm(nullptr);
    });
    onRelease(widget("Btn_Share"), [this] {
        isShare = true;
        saveCapturePicture();
    });
    onRelease(widget("Btn_Email"), [this] {
        isEmail = true;
        saveCapturePicture();
    });
    onRelease(widget("Btn_Photos"), [this] {
        isShare = isEmail = false;
        saveCapturePicture();
    });
}

void PhotoForm::takePhoto() {
    // Made before the lookup, because createUI needs a texture to measure and add even when no
    // window is found.
    captureTexture = make<RenderTexture>(winSize);
    Form* subject = UIManager::getInstance()->findForm(capturedWindowID);
    if (!subject) return;
    auto* logo = make<Sprite>("imgs/common/ui_game_logo.png");
    // A logo of 200 by 100 is placed 120 from the right edge, at a height of 70.
    logo->setPosition({winSize.width - 0.6f * logo->contentSize().width, 0.7f * logo->contentSize().height});
    captureTexture->paint(*subject);
    captureTexture->paint(*logo);
}

void PhotoForm::saveCapturePicture() {
    if (!savedPicturePath.empty()) return;
    playSound(SOUND_BUTTON_CLICK);
    savedPicturePath = ZanSDK::getInstance()->getCaptureImgPath();
    run(call([this] { finishSave(); }));
}

void PhotoForm::finishSave() {
    // Emptied before the write is tried, so that a failed save does not lock out the next one.
    const std::string path = std::exchange(savedPicturePath, {});
    if (!captureTexture->snapshot().save(path)) {
        logNotice("The photo could not be written to \"%s\".", path.c_str());
        // A leftover isShare would win over a later tap on mail, since it is tested first.
        isShare = isEmail = false;
        return AlertDialog::createDialog(MESSAGE_PHOTO_NOT_SAVED, false)->show();
    }
    ZanSDK* sdk = ZanSDK::getInstance();
    sdk->flushCapturePicture(path);
    if (std::exchange(isShare, false)) return sdk->share("");
    if (std::exchange(isEmail, false)) return sdk->shareToEmail(path);
    AlertDialog::createDialog(MESSAGE_PHOTO_SAVED, false)->show();
}

} // namespace game
