#pragma once
// The ad unit identifiers issued by the two ad services; one record for production and one
// for testing live on the ad mediation object.
#include <string>

struct ADUnit {
    std::string SecondaryGameID;
    std::string Secondary_IAD_ID;
    std::string Secondary_RAD_ID;
    std::string PRIMARY_APP_ID;
    std::string PRIMARY_SB_Left_ID;
    std::string PRIMARY_SB_RIGHT_ID;
    std::string PRIMARY_MB_ID;
    std::string PRIMARY_IAD_ID;
    std::string PRIMARY_IAD_ID_MainMenu;
    std::string PRIMARY_IRAD_ID;
    std::string PRIMARY_RAD_ID;
};
