/*
 * Names the four things in a fixed order, FIFO, folder, device and link, builds the FifoTrap on
 * the first path, then makes the folder and the link to /dev/null. made_ is true only when all of
 * that succeeded.
 */
#include "NotRegularFiles.h"

#include <filesystem>

namespace testsupport {

NotRegularFiles::NotRegularFiles(const std::string& folder, const std::string& extension, double fifoSeconds)
    : things_{{"FIFO", folder + "/fifo" + extension},
              {"folder", folder + "/folder" + extension},
              {"device", "/dev/zero"},
              {"link to a device", folder + "/null" + extension}},
      fifo_(things_[0].path, fifoSeconds)
{
    std::error_code failed;
    std::filesystem::create_directory(things_[1].path, failed);
    // The link is tried only after the folder succeeded, so `failed` holds the first error.
    if (!failed) std::filesystem::create_symlink("/dev/null", things_[3].path, failed);
    made_ = !failed && fifo_.made();
}

}  // namespace testsupport
