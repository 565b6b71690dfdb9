/*
 * Gathers a slot's save count, world file and file time into a SlotSummary, then writes its text
 * and the slot's picture into child widgets found by name. Refresh reads everything again on each
 * call and passes over a child that is not there.
 */
#include "flow/SlotCard.h"

#include <sys/stat.h>

#include <algorithm>

#include "core/G_GameData.h"
#include "flow/SaveSlot.h"
#include "flow/SlotPicture.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Texture.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextureWidget.h"

SlotSummary SlotSummary::Of(int slot) {
    SlotSummary s;
    G_GameData& data = G_GameData::Instance();
    if (!data.IsNewData(slot)) {
        s.saves = pf::KeyValueStore::Default().GetInt(G_GameData::SlotKey(slot, G_GameData::kSaveCountSuffix), 0);
    }
    s.hasWorld = SaveSlot::HasWorld(slot);
    struct stat st {};
    // If stat fails, savedAt stays empty and Text leaves out the date line.
    if (s.hasWorld && stat(G_GameData::SlotWorldFileName(slot).c_str(), &st) == 0) s.savedAt = st.st_mtime;
    return s;
}

std::string SlotSummary::Text() const {
    if (saves <= 0 && !hasWorld) return "Empty";
    std::string text = saves == 1 ? "Saved once" : "Saved " + std::to_string(std::max(saves, 1)) + " times";
    if (savedAt) {
        std::tm local{};
        localtime_r(&*savedAt, &local);
        char when[64];
        if (std::strftime(when, sizeof when, "%e %b %Y, %H:%M", &local) > 0) {
            std::string w = when;
            // %e pads a one-digit day with a space, so " 2 Jan 2027, 06:01" loses its first
            // character.
            if (!w.empty() && w[0] == ' ') w.erase(0, 1);
            text += "\n" + w;
        }
    }
    return text;
}

void SlotCard::Refresh() {
    const SlotSummary summary = SlotSummary::Of(slot);
    if (pf::Transform* t = transform().Find(InfoName(slot))) {
        if (auto* label = t->gameObject()->GetComponent<pf::Label>()) label->text = summary.Text();
    }
    pf::Transform* t = transform().Find(PictureName(slot));
    auto* picture = t ? t->gameObject()->GetComponent<pf::TextureWidget>() : nullptr;
    if (!picture) return;
    // Without a world the picture is not even looked for, so an empty slot shows none.
    std::optional<pf::Image> image = summary.hasWorld ? SlotPicture::Load(slot) : std::nullopt;
    picture->texture = image ? std::make_shared<pf::Texture>(std::move(*image), pf::TextureWrap::Clamp) : nullptr;
    // The move above empties the Image but not the optional, so image still tells whether one was
    // loaded.
    picture->setEnabled(bool(image));
}
