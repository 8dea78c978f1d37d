#pragma once

/// The settings of one run; nothing stores them. All but the date start on.
struct Options
{
    bool keepAspectRatio = true; // the preview keeps the picture's aspect ratio
    bool removeRenamedFromList = true; // a renamed photo leaves the list
    bool spaceToUnderscore = true; // a space typed in the name box becomes "_"
    bool stretchToFit = true; // the preview scales pictures to its area
    bool renameCompanions = true; // sidecars and the shot's other pictures are renamed with the photo
    bool startWithDateTaken = false; // names begin with the date the photo records it was taken
};
