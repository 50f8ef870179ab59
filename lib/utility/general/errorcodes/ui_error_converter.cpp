/*
 * Passes the trimmed text of one input to the data object and puts the result in the other input.
 * The data object is made on creation, before any conversion can use it.
 */
#include "lib/utility/general/errorcodes/ui_error_converter.h"

#include "lib/utility/general/errors/text_pieces.h"

namespace Kovra::Utils::X32556 {

void UIErrorConverter::OnCreate() { m_sourceData = std::make_unique<SourceData>(); }

void UIErrorConverter::OnStart() {
  Show(m_confirmationWindow, false);
  Show(m_workingWindow, false);
  Show(m_buttonParseFiles, false);
}

void UIErrorConverter::Show(const host::Ref<host::SceneObject>& window, bool shown) {
  // A window that is not assigned is simply skipped.
  if (window) window->SetActive(shown);
}

void UIErrorConverter::ParseFilesToCreateDictionary() {
  Show(m_workingWindow, true);
  m_sourceData->GenerateDataFile({}, {});
  Show(m_workingWindow, false);
}

void UIErrorConverter::OnMessageConfirmed() { Show(m_confirmationWindow, false); }

void UIErrorConverter::ConvertErrorCodeToErrorMessage() {
  Show(m_workingWindow, true);
  // This may load or generate the tables first, hence the working window around it.
  m_inputErrorMessage = m_sourceData->ConvertErrorCodeToErrorMessage(Trim(m_inputErrorCode));
  Show(m_workingWindow, false);
}

void UIErrorConverter::ConvertErrorMessageToErrorCode() {
  m_inputErrorCode = m_sourceData->ConvertErrorMessageToErrorCode(Trim(m_inputErrorMessage));
}

}  // namespace Kovra::Utils::X32556
