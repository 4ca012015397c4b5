#pragma once

#include "ui/Services.h"

namespace app {

// The About box, TAboutForm: what it shows. It has no handlers of its own;
// the front end draws it and closes it with OK.
struct TAboutForm {
    static ui::AboutBoxContent Content()
    {
        ui::AboutBoxContent content;
        content.caption = "About";
        content.clientWidth = 227;
        content.clientHeight = 213;
        content.productName = "Product Name: StrIComp Benchmark and Validation Tool";
        content.ownershipLine = "Copyright: the DovIZuraVU project";
        content.authorLine = "Author: the DovIZuraVU maintainers";
        content.okCaption = "OK";
        return content;
    }
};

} // namespace app
