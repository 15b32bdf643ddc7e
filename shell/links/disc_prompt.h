// The prompt that asks for another disc of the set until it is in the drive or the user gives up.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/message_boxes.h"

namespace velmora {

// The drive a Windows path lies on, as the prompt names it: "X:" for a drive letter,
// "\\server\share" for a network path. The paths of this system begin at the root of the file
// system instead; for them it is the folder that holds the file, written as the system writes
// paths ("/media/cdrom"), since that is where the wanted disc must appear.
std::string DriveOf(std::string_view path);

// "Вставьте диск "<id>"", a carriage return, "в CD-ROM (<drive of disc_id_file>) и нажмите ОК"
// (Windows-1251) in an information box with OK, the default, and Cancel.
MessageRequest InsertDiscRequest(std::string_view id, std::string_view disc_id_file);

// True once current_disc() (read afresh each time) equals id byte for byte, asking for the disc
// after every mismatch; false as soon as the prompt is answered with anything but OK.
bool PromptForDisc(std::string_view id, std::string_view disc_id_file,
                   const std::function<std::string()>& current_disc, MessageBoxes& boxes);

}  // namespace velmora
