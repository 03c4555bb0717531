#pragma once
// A share request being put together: set the text and the subject, add files, then share()
// hands what it holds to a share sheet. The request keeps its files after sharing; one request
// reused for several shares offers every file added so far.

#include <filesystem>
#include <string>
#include <utility>

#include "platform/share/ShareContent.h"
#include "platform/share/ShareSheet.h"

namespace platform {

class ShareRequest {
  public:
    ShareRequest& setText(std::string text) {
        content_.text = std::move(text);
        return *this;
    }
    ShareRequest& setSubject(std::string subject) {
        content_.subject = std::move(subject);
        return *this;
    }
    ShareRequest& addFile(std::filesystem::path file) {
        content_.files.push_back(std::move(file));
        return *this;
    }
    void share(ShareSheet& sheet) const { sheet.share(content_); }
    const ShareContent& content() const { return content_; }

  private:
    ShareContent content_;
};

}  // namespace platform
