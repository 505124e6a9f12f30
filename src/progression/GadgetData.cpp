/*
 * Resolves a gadget record's texts through LoadingManager's localization and passes the record to
 * GadgetManager when the gadget is granted; without a manager, granting does nothing.
 */
#include "progression/GadgetData.h"

#include "core/LoadingManager.h"
#include "progression/GadgetManager.h"

std::string GadgetData::GetLocalizedName() const { return LoadingManager::GetLocalizedText(nameLocalizationKey); }

std::string GadgetData::GetLocalizedDescription() const {
    return LoadingManager::GetLocalizedText(descriptionLocalizationKey);
}

void GadgetData::ExecuteGadget() const {
    if (GadgetManager::instance) GadgetManager::instance->EnableGadget(gadgetType, this);
}
