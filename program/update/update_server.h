// The maker's update server: its base address is a deployment value (the program's settings),
// and what the program fetches from it lies below "/HARBEK/Varnel/" of that address.
#pragma once

#include <QString>
#include <optional>

#include "web_address.h"

namespace varnel::program {

// The page the window's web banner shows, "banner.htm" below the server's folder. None when the
// base is not a web address, or carries a query or a fragment that the path cannot follow.
std::optional<WebAddress> BannerPageAddress(const QString& serverBase);

}  // namespace varnel::program
