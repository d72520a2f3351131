#include "Classes/app/GameFonts.h"

#include "Classes/app/ResourceManager.h"

// A key the resources lack is noted once by the resource manager; the label stays empty.
std::string FontKey::file() const { return ResourceManager::defaultResourceManager()->getResourceName(m_key); }
