#include "shell_texts.h"

namespace varnel::program {

const StringTable& ShellTexts() {
    static const StringTable table = {
        {kTextCompleted, {u"Completed!", u"완료!"}},
        {kTextFactoryResetQuestion,
         {u"Delete all data stored on the Varnel device.",
          u"Varnel 장치에 저장된 모든 데이터를 삭제합니다."}},
    };
    return table;
}

}  // namespace varnel::program
