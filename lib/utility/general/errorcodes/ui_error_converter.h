#pragma once

#include <memory>
#include <string>

#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "lib/utility/general/errorcodes/source_data.h"

namespace Kovra::Utils::X32556 {

// A developer screen that converts between error messages and error codes. The two
// fields hold the texts the screen's inputs show; the windows are scene objects it
// shows and hides.
class UIErrorConverter : public host::Component {
 public:
  void ParseFilesToCreateDictionary();
  void OnMessageConfirmed();
  void ConvertErrorCodeToErrorMessage();
  void ConvertErrorMessageToErrorCode();

  std::string m_inputErrorCode;
  std::string m_inputErrorMessage;
  host::Ref<host::SceneObject> m_confirmationWindow;
  host::Ref<host::SceneObject> m_workingWindow;
  host::Ref<host::SceneObject> m_buttonParseFiles;

  SourceData& Data() { return *m_sourceData; }

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  static void Show(const host::Ref<host::SceneObject>& window, bool shown);

  std::unique_ptr<SourceData> m_sourceData;
};

}  // namespace Kovra::Utils::X32556
