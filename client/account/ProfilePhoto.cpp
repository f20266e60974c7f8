/*
 * Puts the player's photo on an image, from the sprite already held or by requesting photoId, and
 * then sets the photo material in either case.
 */
#include "client/account/ProfilePhoto.h"

#include "client/core/AddressableManager.h"
#include "engine/ui/Graphic.h"

namespace client {

void ShowPlayerPhoto(engine::Image* image, const std::string& photoId) {
    AddressableManager* manager = AddressableManager::instance.get();
    if (!image || !manager) return;
    if (!manager->HasPlayerPhoto())
        manager->GetImage(image, photoId);
    else
        image->sprite =
            manager->PlayerPhotoSprite.empty() ? "player_photo" : manager->PlayerPhotoSprite;
    manager->SetProfilePhotoMaterial(image);
}

}  // namespace client
